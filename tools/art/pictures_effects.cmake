# Effect objects and particles of the story scenes.
art_sheet_list(Texture/Effects SOURCES effects/effects.svg PICTURES
  "Ball 180 180" "Hoop 360 310" "PaperBall 150 140" "PaperNote 420 300" "PaperPlane 480 310" "Photo 460 550" "PhotoFriends 460 550"
  "PhotoLanterns 460 550" "FilmCamera 420 300" "Sunflower 300 430"
  "FoundItem 300 320" "FoundItem2 420 320" "FoundItemStay 420 300"
  "HeartParticle 96 96" "Sparkle 96 96" "ConfettiPink 40 24" "ConfettiGold 40 24"
  "ConfettiTeal 40 24" "Lantern 120 160" "Snowflake 96 96" "Coin 96 96" "Banknote 180 100"
  "Glitter 48 48" "Petal 60 40" "Raindrop 30 50" "MusicNote 96 100" "Firework 300 300"
  "FlowerBouquet 300 420" "KissHearts 400 320")

# Interface pieces: buttons, icons, frames, sliders and pop-ups, in one sheet.
art_sheet_list(Texture/Ui SOURCES ui/ui.svg PICTURES
  "ButtonPrimary 560 150" "ButtonSecondary 560 150" "ButtonGold 560 150"
  "ButtonAnswer 920 150" "ButtonAnswerSelected 920 150"
  "ButtonRound 150 150" "ButtonRoundLight 150 150" "ButtonWatchVideo 320 120"
  "IconHome 96 96" "IconOptions 96 96" "IconNext 96 96" "IconBack 96 96" "IconClose 96 96"
  "IconCheck 96 96" "IconPlay 96 96" "IconSoundOn 96 96" "IconSoundOff 96 96"
  "IconShare 96 96" "IconStar 96 96" "IconHeart 96 96" "IconVideo 96 96" "IconGlobe 96 96"
  "IconPencil 96 96" "IconGames 96 96"
  "IconFacebook 96 96" "IconVKontakte 96 96" "IconTwitter 96 96" "IconInstagram 96 96"
  "IconYouTube 96 96" "IconPrivacy 96 96"
  "ChapterFrameFree 560 760" "ChapterFrameLock 560 760" "Lock 150 170" "IconAd 140 80"
  "SliderBack 480 36" "SliderFill 480 36" "SliderHandle 64 64"
  "LoadingBarBack 800 48" "LoadingBarFill 800 48"
  "PopUpPanel 880 760" "Panel 1000 1400" "Banner 820 170" "TextHolder 980 300"
  "InputField 820 130" "SelectionMark 300 300" "ThumbFrame 180 180"
  "White 16 16" "Shadow 256 256" "Heart 120 110" "Logo 900 340")

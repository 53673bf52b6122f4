# Story backgrounds: single pictures, 1800 x 1920, a left, centre and right part for the pan.
set(BACKGROUNDS Bedroom SchoolFront Hallway Classroom Cafeteria Gym NewsOffice Darkroom Lab
  PartyHouse CliffNight ForestNight Harbour IceRink Beach Assembly Menu AnaBedroom LivingRoom
  ArtRoom ParkingLot Lighthouse Ferry FirstAid YachtClub Garden Office Court SchoolLawn)
foreach(name ${BACKGROUNDS})
  string(TOLOWER ${name} file)
  art_picture(Backgrounds/${name} USE ${name} BOX "0 0 1800 1920"
    SOURCES backgrounds/parts.svg backgrounds/${file}.svg)
endforeach()
# The loading screen has no pan: one screen wide.
art_picture(Backgrounds/Loading USE Loading BOX "0 0 1080 1920"
  SOURCES backgrounds/parts.svg backgrounds/menu.svg)

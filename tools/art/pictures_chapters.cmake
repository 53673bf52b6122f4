# Chapter pictures, looked up as "chapter_" + chapter name in "Texture/Ui_languages" and then in
# "Texture/Ui_languages2": the first eight chapters in the first sheet, the rest, the end
# entry and the promotion entries in the second.
set(CHAPTER_SOURCES backgrounds/parts.svg effects/effects.svg ui/ui.svg
  backgrounds/schoolfront.svg backgrounds/darkroom.svg backgrounds/partyhouse.svg
  backgrounds/hallway.svg backgrounds/cafeteria.svg backgrounds/gym.svg backgrounds/icerink.svg
  backgrounds/cliffnight.svg backgrounds/beach.svg backgrounds/assembly.svg backgrounds/menu.svg
  backgrounds/livingroom.svg backgrounds/schoollawn.svg thumbs/thumbs.svg
  chapters/chapters.svg)
# name, box in background pixels (900 x 1050, shown at 480 x 560)
set(CHAPTER_PICTURES
  "1|450 150" "2|450 200" "3|450 120" "4|450 250" "5|450 300" "6|450 250" "7|450 250"
  "8|300 100" "9|450 80" "10|450 250" "11|450 300" "Lighthouse|900 350" "SummerCamp|450 400")
foreach(entry ${CHAPTER_PICTURES})
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 origin)
  if(name MATCHES "^[1-8]$")
    set(sheet Texture/Ui_languages)
  else()
    set(sheet Texture/Ui_languages2)
  endif()
  art_sheet_picture(${sheet} chapter_${name} USE Chapter${name} BOX "${origin} 900 1050"
    ZOOM 0.53333 SOURCES ${CHAPTER_SOURCES})
endforeach()

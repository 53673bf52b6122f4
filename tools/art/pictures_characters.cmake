# The pictured characters: one picture per emotion, one sheet per character.
set(FIGURE_BOX "0 0 600 1000")

foreach(actor Ana Michael Steven Pedro Layla Mom)
  string(TOLOWER ${actor} file)
  foreach(emotion ${EMOTIONS})
    art_sheet_picture(Texture/${actor} ${actor}_${emotion}
      USE ${actor}_back headShape Face_${emotion} ${actor}_front
      BOX ${FIGURE_BOX}
      SOURCES characters/faces.svg characters/bodies.svg characters/${file}.svg)
  endforeach()
endforeach()

# Layla's scarf lies over whichever picture she shows.
art_sheet_picture(Texture/Layla LaylaScarf USE LaylaScarf BOX ${FIGURE_BOX}
  SOURCES characters/faces.svg characters/bodies.svg characters/layla.svg)

# The text-message actor: a phone for a plain message, an emoji for every other emotion.
art_sheet_picture(Texture/SMS SMS_Neutral USE SmsPhone BOX "150 110 300 310"
  SOURCES characters/faces.svg characters/sms.svg)
foreach(emotion Joy Surprise Contempt Sadness Anger)
  art_sheet_picture(Texture/SMS SMS_${emotion} USE Emoji EmojiFace_${emotion} BOX "150 110 300 310"
    SOURCES characters/faces.svg characters/sms.svg)
endforeach()

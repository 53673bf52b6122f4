# Answer thumbnails, looked up as "Thumb_" + the answer's picture name.
set(THUMB_NAMES StarColor SmileColor HeartColor BallColor SpeechColor ShoeColor QuestionColor
  CameraColor CakeColor ShieldColor PlaneColor PhoneColor PencilColor MaskColor LanternColor
  HouseColor HandColor FlowerColor FlaskColor FireColor DropColor ClockColor CarColor
  BrickColor BookColor BagColor Clothes)
foreach(name ${THUMB_NAMES})
  art_sheet_picture(Texture/AnswerThumbs Thumb_${name} USE Thumb_${name} BOX "0 0 200 200"
    SOURCES thumbs/thumbs.svg)
endforeach()
# The hair and clothes choice shows the player's figure in each outfit and hairstyle.
foreach(outfit ${OUTFITS})
  art_sheet_picture(Texture/AnswerThumbs Thumb_Outfit${outfit} USE Thumb_Outfit${outfit}
    BOX "60 360 480 480" ZOOM 0.41667
    SOURCES ${RIG_SOURCES} characters/me.svg thumbs/figure_thumbs.svg)
endforeach()
foreach(style ${HAIRSTYLES})
  art_sheet_picture(Texture/AnswerThumbs Thumb_Hair${style} USE Thumb_Hair${style}
    BOX "100 0 400 400" ZOOM 0.5
    SOURCES ${RIG_SOURCES} characters/me.svg thumbs/figure_thumbs.svg)
endforeach()

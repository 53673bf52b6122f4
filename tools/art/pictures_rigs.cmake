# The two rigged figures. Each part is a picture of its own, cut from the figure's drawing in a
# fixed box, so every variant of a part lines up with the others. The boxes are also cooked
# as "<figure folder>/Layout" for whoever builds the rigs (name x y width height, figure pixels).
set(ME_MESHES ${AMOURETTE_RIG_MESH_FOLDER})
set(JASON_MESHES Art/Characters/Jason/Meshes/)


# Part boxes of the player's figure, back to front as the rig should draw them.
set(ME_BOX_HairBack      "110 20 380 720")
set(ME_BOX_JacketBack    "140 340 320 480")
set(ME_BOX_SleeveRBack   "96 396 154 500")
set(ME_BOX_SleeveLBack   "350 396 154 500")
set(ME_BOX_Bottom        "110 730 380 270")
set(ME_BOX_Body          "150 310 300 500")
set(ME_BOX_UnderTop      "170 380 260 420")
set(ME_BOX_Top           "160 370 280 430")
set(ME_BOX_Belt          "190 630 220 170")
set(ME_BOX_Necklace      "230 360 140 150")
set(ME_BOX_Collar        "220 360 160 110")
set(ME_BOX_Jacket        "140 340 320 480")
set(ME_BOX_ArmR          "120 396 130 480")
set(ME_BOX_ArmL          "350 396 130 480")
set(ME_BOX_SleeveRFront  "96 396 154 500")
set(ME_BOX_SleeveLFront  "350 396 154 500")
set(ME_BOX_Head          "176 86 248 280")
set(ME_BOX_Eyes          "214 172 172 126")
set(ME_BOX_Mouth         "262 292 76 54")
set(ME_BOX_HairLocks     "150 180 300 520")
set(ME_BOX_HairFixed     "140 0 320 330")
set(ME_BOX_HairBangs     "180 70 240 230")
set(ME_BOX_Glasses       "190 190 220 110")
set(ME_BOX_Bow           "140 20 320 240")

set(ME_LAYOUT "# Parts of the player's figure, back to front: name x y width height\n")
macro(me_layout name box)
  string(APPEND ME_LAYOUT "${name} ${${box}}\n")
endmacro()
foreach(part HairBack JacketBack SleeveRBack SleeveLBack Bottom Body UnderTop Top Belt Necklace
             Collar Jacket ArmR ArmL SleeveRFront SleeveLFront Head Eyes Mouth HairLocks
             HairFixed HairBangs Glasses Bow)
  me_layout(${part} ME_BOX_${part})
endforeach()

function(me_part resource box)
  art_picture(${ME_MESHES}${resource} USE ${ARGN} BOX ${ME_BOX_${box}}
    SOURCES ${RIG_SOURCES} characters/me.svg)
endfunction()

# Clothes: the nine base parts of every outfit, and the optional parts of the outfits that
# show them. The left arm and sleeves are the right ones mirrored.
foreach(outfit ${OUTFITS})
  foreach(part JacketBack Jacket Body ArmR Belt Bottom Necklace Bow)
    me_part(${part}${outfit} ${part} ${part}_${outfit})
  endforeach()
  me_part(ArmL${outfit} ArmL ~ArmR_${outfit})
endforeach()
foreach(outfit Hipsta Goth)
  me_part(Collar${outfit} Collar Collar_${outfit})
endforeach()
foreach(outfit Summer Goth)
  me_part(SleeveRFront${outfit} SleeveRFront SleeveRFront_${outfit})
  me_part(SleeveLFront${outfit} SleeveLFront ~SleeveRFront_${outfit})
endforeach()
me_part(SleeveRBackGoth SleeveRBack SleeveRBack_Goth)
me_part(SleeveLBackGoth SleeveLBack ~SleeveRBack_Goth)
me_part(UnderTopSummer UnderTop UnderTop_Summer)
me_part(TopSummer Top Top_Summer)
me_part(GlassesHipsta Glasses GlassesHipsta)
me_part(GlassesVintage Glasses GlassesVintage)

# Hair: variant "0" + position in the hairstyle list + 1; "09", which the game asks for when a
# story names no known hairstyle, gets the default straight hair rather than none.
set(index 0)
foreach(style ${HAIRSTYLES} Straight)
  math(EXPR index "${index} + 1")
  foreach(part HairBack HairLocks HairFixed HairBangs)
    me_part(${part}0${index} ${part} ${part}_${style})
  endforeach()
endforeach()

# Face: the head, and eyes and mouth for each emotion, each laid over the head.
me_part(Head Head meHead)
foreach(emotion Neutral Joy Surprise Contempt Sadness Anger Closed)
  me_part(Eyes${emotion} Eyes Eyes_${emotion})
endforeach()
foreach(emotion Neutral Joy Surprise Contempt Sadness Anger Talk)
  me_part(Mouth${emotion} Mouth Mouth_${emotion})
endforeach()

file(GENERATE OUTPUT ${AMOURETTE_RESOURCES_DIR}/Art/Characters/Me/Layout.txt CONTENT "${ME_LAYOUT}")

# Jason's rig: his clothes never change, so each part has one picture.
set(JASON_BOX_HairBack     "170 100 260 220")
set(JASON_BOX_Bottom       "180 730 240 270")
set(JASON_BOX_Body         "140 310 320 500")
set(JASON_BOX_ArmR         "100 396 150 490")
set(JASON_BOX_ArmL         "350 396 150 490")
set(JASON_BOX_ArmLPocket   "350 396 150 430")
set(JASON_BOX_Head         "176 86 248 290")
set(JASON_BOX_FaceFeatures "200 280 200 90")
set(JASON_BOX_Eyes         "${ME_BOX_Eyes}")
set(JASON_BOX_Mouth        "${ME_BOX_Mouth}")
set(JASON_BOX_Hair         "170 50 250 200")

set(JASON_LAYOUT "# Parts of Jason's figure, back to front: name x y width height\n")
foreach(part HairBack Bottom Body ArmR ArmL ArmLPocket Head FaceFeatures Eyes Mouth Hair)
  string(APPEND JASON_LAYOUT "${part} ${JASON_BOX_${part}}\n")
endforeach()

function(jason_part resource box)
  art_picture(${JASON_MESHES}${resource} USE ${ARGN} BOX ${JASON_BOX_${box}}
    SOURCES ${RIG_SOURCES} characters/jason.svg)
endfunction()
foreach(part HairBack Bottom Body ArmR ArmLPocket Head FaceFeatures Hair)
  jason_part(${part} ${part} Jason_${part})
endforeach()
jason_part(ArmL ArmL ~Jason_ArmR)
foreach(emotion Neutral Joy Surprise Contempt Sadness Anger Closed)
  jason_part(Eyes${emotion} Eyes Eyes_${emotion})
endforeach()
foreach(emotion Neutral Joy Surprise Contempt Sadness Anger Talk)
  jason_part(Mouth${emotion} Mouth Mouth_${emotion})
endforeach()

file(GENERATE OUTPUT ${AMOURETTE_RESOURCES_DIR}/Art/Characters/Jason/Layout.txt CONTENT "${JASON_LAYOUT}")

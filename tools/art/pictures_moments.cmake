# Full-screen moments and the pictures of the kiss and flower objects.
set(MOMENT_SOURCES backgrounds/parts.svg effects/effects.svg ui/ui.svg backgrounds/beach.svg
  backgrounds/icerink.svg backgrounds/cliffnight.svg backgrounds/partyhouse.svg moments/moments.svg)
art_picture(Moments/Kiss USE MomentKiss BOX "450 0 900 1200" SOURCES ${MOMENT_SOURCES})
art_picture(Moments/KissShore USE MomentKissShore BOX "0 0 900 1200" SOURCES ${MOMENT_SOURCES})
art_picture(Moments/KissCheek USE MomentKissCheek BOX "450 300 900 1200" SOURCES ${MOMENT_SOURCES})
art_picture(Moments/Stay USE MomentStay BOX "450 300 900 1200" SOURCES ${MOMENT_SOURCES})
art_picture(Moments/Lanterns USE MomentLanterns BOX "450 300 900 1200" SOURCES ${MOMENT_SOURCES})
art_picture(Moments/Pic USE MomentShare BOX "450 150 900 1260" SOURCES ${MOMENT_SOURCES})
# Blurred anyway, so drawn at half size and stretched to the screen.
art_picture(Moments/Unconscious USE MomentUnconscious BOX "360 0 1080 1920" ZOOM 0.5
  SOURCES ${MOMENT_SOURCES})
art_picture(Moments/FlowerPedro USE MomentFlowerPedro BOX "0 0 600 1000"
  SOURCES characters/faces.svg characters/bodies.svg characters/pedro.svg effects/effects.svg
  moments/moments.svg)

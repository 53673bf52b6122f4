# Stage pieces around the lines: speech frames, narrators' frames, the cloud and the phone.
art_sheet_list(Texture/Stage SOURCES stage/stage.svg PICTURES
  "SpeechFrame 980 380" "SpeechFrameMe 980 380" "NarratorFrame 1000 360" "NarratorQuill 120 124" "NameTag 380 90"
  "ThoughtCloud 1000 520" "ClockFace 520 520" "ClockHourHand 40 180" "ClockMinuteHand 30 240"
  "BellShadow 600 600" "SchoolBell 440 400" "CalendarPanel 520 600"
  "Phone 560 1000" "PhoneNotification 480 150" "SmsBubbleIn 450 175" "SmsBubbleOut 440 175"
  "PhoneCallScreen 472 700")

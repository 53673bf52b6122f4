# Language pictures for the language buttons: "Lang" + language code, in "Texture/Ui_languages".
foreach(code _usa _eng _srb _ru _fr _de _es _pt _ita _tr _pl _el _hols _br _ar _ir _id _ko)
  art_sheet_picture(Texture/Ui_languages Lang${code} USE Lang${code} BOX "0 0 200 140"
    SOURCES languages/languages.svg)
endforeach()

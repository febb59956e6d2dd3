# The stand-in pictures of the demo installation, drawn at build time by tools/mkpictures into the
# picture folder Plotar/Plotar Maps. Qt's offscreen platform draws the text without a display.
set(_picture_dir "${PLOTAR_DEMO_ROOT}/Plotar/Plotar Maps")
set(_picture_names
  Map1.bmp Map2.bmp Map3.bmp Map4.bmp Map1Bfe.bmp Map2Bfe.bmp Map3Bfe.bmp Map4Bfe.bmp
  Summary.bmp Splash.bmp London1.bmp)
set(_picture_files)
foreach(_name IN LISTS _picture_names)
  list(APPEND _picture_files "${_picture_dir}/${_name}")
endforeach()

add_custom_command(
  OUTPUT ${_picture_files}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:mkpictures> "${_picture_dir}"
  DEPENDS mkpictures
  COMMENT "Drawing the stand-in map, summary, splash and about pictures"
  VERBATIM)
add_custom_target(plotar_pictures DEPENDS ${_picture_files})
add_dependencies(plotar_demo plotar_pictures)

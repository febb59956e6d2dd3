# The stand-in game folder of the demo installation, written at build time by tools/mkgame:
# missions/, the effect sounds in sound/ and Aircraft/<ShortName>/aircraft.cfg for each aircraft
# of the demo catalogue (read from the built catalogue, so the folders match its ShortNames).
set(_game_dir "${PLOTAR_DEMO_ROOT}/game")
set(_game_catalogue "${PLOTAR_DEMO_ROOT}/Plotar/Plotar Data/CFS Missions.mdb")
set(_game_stamp "${CMAKE_CURRENT_BINARY_DIR}/game.stamp")
set(_game_sounds)
foreach(_name IN ITEMS Checkbox.wav Click.wav xflak.wav whlhit2.wav amb9.wav exp.wav)
  list(APPEND _game_sounds "${_game_dir}/sound/${_name}")
endforeach()

# The catalogue is built by its own target in this folder; when it is there, the aircraft follow it.
set(_game_depends mkgame)
if(TARGET plotar_demo_catalogue)
  list(APPEND _game_depends "${_game_catalogue}")
endif()

add_custom_command(
  OUTPUT ${_game_stamp} ${_game_sounds}
  COMMAND mkgame "${_game_dir}" "${_game_catalogue}"
  COMMAND ${CMAKE_COMMAND} -E touch "${_game_stamp}"
  DEPENDS ${_game_depends}
  COMMENT "Writing the stand-in game folder"
  VERBATIM)
add_custom_target(plotar_game DEPENDS ${_game_stamp})
if(TARGET plotar_demo_catalogue)
  add_dependencies(plotar_game plotar_demo_catalogue)
endif()
add_dependencies(plotar_demo plotar_game)

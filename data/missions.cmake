# The demo missions in the stand-in game folder's missions/, written at build time by
# tools/mkmissions from the demo catalogue with Plotar's own writer, each with its text copy.
set(_missions_dir "${PLOTAR_DEMO_ROOT}/game/missions")
set(_missions_catalogue "${PLOTAR_DEMO_ROOT}/Plotar/Plotar Data/CFS Missions.mdb")
set(_mission_files)
foreach(_name IN ITEMS "Channel Patrol" "Radar Strike" "Eagle Day" "Channel Convoy")
  list(APPEND _mission_files "${_missions_dir}/${_name}.mis" "${_missions_dir}/${_name}.txt")
endforeach()

add_custom_command(
  OUTPUT ${_mission_files}
  COMMAND mkmissions "${PLOTAR_DEMO_ROOT}/game" "${_missions_catalogue}"
  DEPENDS mkmissions "${_missions_catalogue}"
  COMMENT "Writing the demo missions"
  VERBATIM)
add_custom_target(plotar_demo_missions DEPENDS ${_mission_files})
add_dependencies(plotar_demo_missions plotar_demo_catalogue plotar_game)
add_dependencies(plotar_demo plotar_demo_missions)

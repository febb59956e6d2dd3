# The largest mission the writer produces and the catalogue it was written from, in largest/ of
# the build folder, for the benchmarks and the fuzz corpus; not part of the demo installation.
set(PLOTAR_LARGEST_DIR ${PROJECT_BINARY_DIR}/largest CACHE INTERNAL "")
set(_largest_files "${PLOTAR_LARGEST_DIR}/Largest.mis" "${PLOTAR_LARGEST_DIR}/CFS Missions.mdb")
add_custom_command(
  OUTPUT ${_largest_files}
  COMMAND mklargest "${PLOTAR_LARGEST_DIR}" ${CMAKE_CURRENT_SOURCE_DIR}/catalogue/schema.sql
  DEPENDS mklargest ${CMAKE_CURRENT_SOURCE_DIR}/catalogue/schema.sql
  COMMENT "Writing the largest mission"
  VERBATIM)
add_custom_target(plotar_largest_mission ALL DEPENDS ${_largest_files})

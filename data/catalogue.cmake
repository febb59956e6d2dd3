# The demo catalogue, made from the schema and our own rows whenever either changes.
set(_catalogue_dir "${PLOTAR_DEMO_ROOT}/Plotar/Plotar Data")
set(_catalogue "${_catalogue_dir}/CFS Missions.mdb")
set(_catalogue_sql
  ${CMAKE_CURRENT_SOURCE_DIR}/catalogue/schema.sql
  ${CMAKE_CURRENT_SOURCE_DIR}/catalogue/demo.sql)
add_custom_command(
  OUTPUT "${_catalogue}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${_catalogue_dir}"
  COMMAND mkcatalogue "${_catalogue}" ${_catalogue_sql}
  DEPENDS mkcatalogue ${_catalogue_sql}
  COMMENT "Making the demo catalogue"
  VERBATIM)
add_custom_target(plotar_demo_catalogue DEPENDS "${_catalogue}")
add_dependencies(plotar_demo plotar_demo_catalogue)

# One static library per folder of src/, its sources found by glob so that a new file needs no
# edit here. The dependencies given are its public link interface.
function(plotar_library name)
  file(GLOB _sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp
    ${PROJECT_SOURCE_DIR}/src/${name}/*.h)
  if(NOT _sources)
    # A folder that no issue has filled yet still gets its target, so the layering holds now.
    set(_sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(plotar_${name} STATIC ${_sources})
  target_include_directories(plotar_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set(_deps)
  foreach(dep IN LISTS ARGN)
    if(TARGET plotar_${dep})
      list(APPEND _deps plotar_${dep})
    else()
      list(APPEND _deps ${dep})
    endif()
  endforeach()
  target_link_libraries(plotar_${name} PUBLIC ${_deps})
endfunction()

# One GoogleTest program per folder of tests/, registered with ctest.
function(plotar_test_folder folder)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(test_${folder} ${_sources})
  target_link_libraries(test_${folder} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  if(TARGET plotar_tests)
    add_dependencies(plotar_tests test_${folder})
  endif()
  gtest_discover_tests(test_${folder}
    TEST_PREFIX "${folder}."
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60)
  # gtest_discover_tests splits a property value at every ";", so the environment of several
  # variables is set on the discovered tests by a file that ctest reads after their list.
  set(_env_file ${CMAKE_CURRENT_BINARY_DIR}/test_${folder}_environment.cmake)
  file(WRITE ${_env_file}
    "if(test_${folder}_TESTS)\n"
    "  set_tests_properties(\${test_${folder}_TESTS} PROPERTIES ENVIRONMENT "
    "\"QT_QPA_PLATFORM=offscreen;PLOTAR_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;PLOTAR_BUILD_DIR=${PROJECT_BINARY_DIR}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_env_file})
endfunction()

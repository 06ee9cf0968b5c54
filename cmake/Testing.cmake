# lessonar_add_gtest(<target> SOURCES <files...> [LIBS <libs...>])
# Builds one GoogleTest program and registers its cases with CTest. Cases are listed when
# the tests run, so a test program that does not build fails the build, not the listing.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

function(lessonar_add_gtest target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES ENVIRONMENT "LESSONAR_TESTDATA=${CMAKE_CURRENT_SOURCE_DIR}/testdata")
endfunction()

# The staged installation in the build tree, laid out as the programs expect to find
# each other:  stage/SKEMRA/          the editor's folder (stand-in editor, QUILLOX.DLL if any)
#              stage/SKEMRA/TUTORIAL/ Lessonar, its help file and exercise sources
#              stage/netfmt/          the netlist formatter host and its modules
#              stage/bin/             the other host programs
set(LESSONAR_STAGE_DIR ${CMAKE_BINARY_DIR}/stage)
set(LESSONAR_STAGE_EDITOR_DIR ${LESSONAR_STAGE_DIR}/SKEMRA)
set(LESSONAR_STAGE_TUTORIAL_DIR ${LESSONAR_STAGE_EDITOR_DIR}/TUTORIAL)
set(LESSONAR_STAGE_NETFMT_DIR ${LESSONAR_STAGE_DIR}/netfmt)
set(LESSONAR_STAGE_BIN_DIR ${LESSONAR_STAGE_DIR}/bin)
file(MAKE_DIRECTORY ${LESSONAR_STAGE_TUTORIAL_DIR} ${LESSONAR_STAGE_NETFMT_DIR} ${LESSONAR_STAGE_BIN_DIR})

# What `cmake --install` makes of the tutorial's folder, below the prefix: laid out as staged,
# so that Lessonar finds its help file, its exercise sources and its desktop broker beside it.
set(LESSONAR_INSTALL_TUTORIAL_DIR SKEMRA/TUTORIAL)

# lessonar_stage_target(<target> <folder> [NAME <name>] [INSTALL <destination>]): puts the
# built file of <target> into <folder> after every build, under an optional NAME, and installs
# it (under its own name) into <destination> below the prefix when one is given.
function(lessonar_stage_target target folder)
    cmake_parse_arguments(ARG "" "NAME;INSTALL" "" ${ARGN})
    if(ARG_NAME)
        set(name ${ARG_NAME})
    else()
        set(name $<TARGET_FILE_NAME:${target}>)
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${folder}/${name}
        VERBATIM)
    if(ARG_INSTALL)
        install(TARGETS ${target} RUNTIME DESTINATION ${ARG_INSTALL})
    endif()
endfunction()

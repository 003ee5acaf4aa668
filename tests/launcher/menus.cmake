# Tests of the launcher's main menu commands and its options window.
zuno_add_test(launcher_menus_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LauncherMenusTest.cpp
    LIBS zuno_launcher_menus zuno_platform_fake
    LABELS core)
# The real palette program is started as a child process when the build has it.
if(TARGET zunoex)
    target_compile_definitions(launcher_menus_tests PRIVATE ZUNO_HAVE_ZUNOEX)
    add_dependencies(launcher_menus_tests zunoex)
endif()

zuno_add_test(launcher_options_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/Form8Test.cpp ${CMAKE_CURRENT_LIST_DIR}/IconMainMenuTest.cpp
    LIBS zuno_launcher_menus zuno_platform_fake
    LABELS gui
    GUI)

# The launcher window with its main menu and options window.
zuno_add_test(launcher_window_menus_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/RancherMenusTest.cpp
    LIBS zuno_launcher_gui zuno_platform_fake
    LABELS gui
    GUI)

# The built launcher and extension program, copied into a program folder of their own.
if(TARGET zunorun AND TARGET zunoex)
    zuno_add_test(launcher_menus_process_test
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/MenusProcessTest.cpp
        LIBS Qt6::Core
        LABELS e2e)
    add_dependencies(launcher_menus_process_test zunorun zunoex)
endif()

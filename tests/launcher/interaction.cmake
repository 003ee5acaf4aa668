# Tests of clicking, starting, moving, registering and editing entries.
zuno_add_test(LauncherEntryEditTest
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/EntryMoverTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/EntryEditingTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SplitPathTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ProgramFileTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PanelHitTestTest.cpp
    LIBS zuno_launcher_core zuno_platform_fake
    LABELS core
)
zuno_add_test(LauncherEntryStarterTest
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/EntryStarterTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/StartRecorder.cpp
    LIBS zuno_launcher_core zuno_platform_fake
    LABELS core
)
zuno_add_test(RancherDialogTest
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/RancherDialogTest.cpp
    LIBS zuno_launcher_dialogs zuno_platform_fake Qt6::Test
    LABELS gui
    GUI
)
zuno_add_test(RancherFormInteractionTest
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/RancherFormClickTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RancherFormEditTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/StartRecorder.cpp
    LIBS zuno_launcher_gui zuno_platform_fake Qt6::Test
    LABELS gui
    GUI
)

# Clicking, starting, moving and registering entries: the decisions live in the core library; the
# registration dialog is a widget.
target_sources(zuno_launcher_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/EntryEditing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EntryMover.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EntryStarter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanelHitTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgramFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SplitPath.cpp
)
# Starting and messages go through the desktop interface (a header of the desktop layer).
target_link_libraries(zuno_launcher_core PUBLIC Qt6::Gui)

# The registration dialog belongs with the launcher's widgets; zuno_launcher_dialogs names it for
# the tests either way.
if(TARGET zuno_launcher_gui)
    target_sources(zuno_launcher_gui PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/RancherFormInteraction.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RancherFormRegistration.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RancherDialog.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RancherDialog.h
    )
    add_library(zuno_launcher_dialogs ALIAS zuno_launcher_gui)
else()
    add_library(zuno_launcher_dialogs STATIC
        ${CMAKE_CURRENT_LIST_DIR}/RancherDialog.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RancherDialog.h
    )
    target_link_libraries(zuno_launcher_dialogs PUBLIC zuno_launcher_core zuno_platform Qt6::Widgets)
endif()

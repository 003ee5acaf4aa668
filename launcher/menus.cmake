# The launcher's main popup menu and its options window: the menu commands (starting the extension
# program, the file manager, help and version box), the options dialog and the shrink-delay text.
add_library(zuno_launcher_menus STATIC
    ${CMAKE_CURRENT_LIST_DIR}/LauncherMenus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShrinkDelayText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IconMainMenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Form8.cpp
)
target_link_libraries(zuno_launcher_menus PUBLIC zuno_launcher_core zuno_platform Qt6::Widgets)

# The launcher window fills its main menu and runs the options window through RancherMenus.
if(TARGET zuno_launcher_gui)
    target_sources(zuno_launcher_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RancherMenus.cpp)
    target_link_libraries(zuno_launcher_gui PUBLIC zuno_launcher_menus)
endif()

# The app folder is installed as it is, with a link in bin/ and an entry for the desktop's menu.
set(install_folder lib/quindarvel)

install(DIRECTORY ${QX_APP_DIR}/ DESTINATION ${install_folder} USE_SOURCE_PERMISSIONS
    PATTERN qxstate.ini EXCLUDE
    PATTERN *.bak EXCLUDE)
install(FILES data/desktop/quindarvel.svg DESTINATION share/icons/hicolor/scalable/apps)

install(CODE "
    set(entry_template \"${PROJECT_SOURCE_DIR}/data/desktop/quindarvel.desktop.in\")
    set(program ${install_folder}/QXRUN)
")
install(SCRIPT cmake/install_desktop_entry.cmake)

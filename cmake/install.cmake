# The app folder is installed as it is, with a link in bin/ and an entry for the desktop's menu.
set(install_folder lib/quindarvel)

install(DIRECTORY ${QX_APP_DIR}/ DESTINATION ${install_folder} USE_SOURCE_PERMISSIONS
    PATTERN qxstate.ini EXCLUDE
    PATTERN *.bak EXCLUDE)
install(FILES data/desktop/quindarvel.svg DESTINATION share/icons/hicolor/scalable/apps)

# The prefix is only known when installing, since --prefix may change it.
install(CODE "
    cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
    set(root \"\$ENV{DESTDIR}\${prefix}\")
    file(MAKE_DIRECTORY \"\${root}/bin\")
    file(CREATE_LINK ../${install_folder}/QXRUN \"\${root}/bin/quindarvel\" SYMBOLIC)
    configure_file(\"${PROJECT_SOURCE_DIR}/data/desktop/quindarvel.desktop.in\"
        \"\${root}/share/applications/quindarvel.desktop\" @ONLY)
")

# Runs at install time: links bin/quindarvel to the program and writes the desktop's menu entry for
# the prefix, which --prefix may change after configuring. Needs `entry_template` and `program`.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
set(root "$ENV{DESTDIR}${prefix}")
file(MAKE_DIRECTORY "${root}/bin")
file(CREATE_LINK "../${program}" "${root}/bin/quindarvel" SYMBOLIC)

# The entry's strings take \\ for a backslash; inside the quoted argument of Exec, \", \`, \$ and \\
# stand for themselves, and %% for a percent sign.
string(REPLACE "\\" "\\\\" icon_prefix "${prefix}")
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec_prefix "${prefix}")
string(REPLACE "\\" "\\\\" exec_prefix "${exec_prefix}")
string(REPLACE "%" "%%" exec_prefix "${exec_prefix}")
configure_file("${entry_template}" "${root}/share/applications/quindarvel.desktop" @ONLY)

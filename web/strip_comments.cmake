# Copies a script of the page without its comment lines (those whose first
# characters, after spaces, are //) and without its lines' indentation: both
# are for whoever reads the source, and take some 12 KB of the 350 KB the page
# may load. No line of the scripts' code starts with //, and no string or
# template spans lines.
#
#   cmake -DINPUT=<script.js> -DOUTPUT=<web>/<script.js> -P strip_comments.cmake
file(READ "${INPUT}" text)
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "\n${text}")
string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
string(SUBSTRING "${text}" 1 -1 text)
file(WRITE "${OUTPUT}" "${text}")

#!/bin/sh
# Runs a compilation through the compiler cache, but for a precompiled header:
# a header made from the same text in another folder (another clone, another
# build) is not the same header to the compiler, whose once-only check of the
# files it holds then fails ("redefinition of ..."), so each build makes its
# own.  The first argument is the compiler.
#   CompilerLauncher.sh <ccache> <compiler> <arguments...>
ccache=$1
shift
for a in "$@"; do
  case "$a" in
    *.gch) exec "$@" ;;
  esac
done
CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime exec "$ccache" "$@"

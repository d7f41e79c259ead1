#!/usr/bin/env bash
# tools/desktop-caches.sh PREFIX: tells the desktop that PREFIX's menu entries and icons changed,
# after `make install` or `make uninstall`. Menus see new entries by themselves; the caches beside
# them are refreshed only where they already exist (the menu's MIME cache, the hicolor theme's
# icon cache: one that nothing else keeps up to date would hide later icons), so nothing is left
# behind that was not there before. Without an icon cache the theme's folder is touched, which is
# how icon themes notice new files.
set -u
prefix=$1
apps=$prefix/share/applications
icons=$prefix/share/icons/hicolor
if [ -f "$apps/mimeinfo.cache" ] && command -v update-desktop-database >/dev/null; then
  update-desktop-database -q "$apps" || true
fi
if [ -d "$icons" ]; then
  if [ -f "$icons/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null; then
    gtk-update-icon-cache -q -f -t "$icons" || true
  else
    touch "$icons"
  fi
fi
exit 0

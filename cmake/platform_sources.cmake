# The sources only one platform builds, as patterns over their paths: the browser's (its
# platform in engine/platform/web, the packed font, navigator.onLine, the browser's frame loop)
# and the desktop's (fontconfig, the machine's network interfaces, the window's loop).
set(ZANDRIMO_BROWSER_ONLY_SOURCES
    ".*/(engine/platform/web/.*|engine/render/font_packaged|engine/services/network_browser|app/web_run)\\.cpp$")
set(ZANDRIMO_DESKTOP_ONLY_SOURCES
    ".*/(engine/render/font_fontconfig|engine/services/network_interfaces|app/window_run)\\.cpp$")

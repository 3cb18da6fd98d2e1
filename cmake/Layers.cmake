# The layers of the code, bottom to top: which top-level folders the files of each folder may include
# besides their own. Folders not named here (tests, bench, fuzz) may include anything.
#
#   app                                        start-up wiring and the demo; may use everything
#   measure User BPHistory family content      the screens and their logic
#   Cloud4Function                             the cloud client; implements interfaces of store and device
#   store   device                             the local store; the device layer (neither sees the other)
#   common                                     the shared helpers
#   platform   tools                           the phone's facilities; the simulators (platform only)
set(NX_LAYERED_FOLDERS
  platform tools common store device Cloud4Function measure User BPHistory family content app)

set(NX_LAYER_platform)
set(NX_LAYER_tools platform)
set(NX_LAYER_common platform)
set(NX_LAYER_store platform common)
set(NX_LAYER_device platform common)
set(NX_LAYER_Cloud4Function platform common store device)
set(NX_SCREEN_FOLDERS measure User BPHistory family content)
foreach(folder IN LISTS NX_SCREEN_FOLDERS)
  set(NX_LAYER_${folder} platform common store device Cloud4Function ${NX_SCREEN_FOLDERS})
endforeach()
set(NX_LAYER_app ${NX_LAYERED_FOLDERS})

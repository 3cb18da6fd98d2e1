# Sourced by the scripts before they change into the checkout: the checkout, and the folders and files they
# take from the environment, as full paths. One given relative is taken from where the command was typed.

nx_checkout="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# nx_full_path PATH: PATH from where the command was typed.
nx_full_path() {
  realpath --canonicalize-missing --no-symlinks -- "$1"
}

# nx_folder VARIABLE DEFAULT: the folder the environment variable names, else DEFAULT (a full path).
nx_folder() {
  if [ -n "${!1:-}" ]; then
    nx_full_path "${!1}"
  else
    printf '%s\n' "$2"
  fi
}

# The build folder: $NX_BUILD_DIR, else the checkout's build/.
nx_build_dir() {
  nx_folder NX_BUILD_DIR "$nx_checkout/build"
}

# The phone's data folder, as the application finds it: $NX_DATA_DIR, else ~/.local/share/nuvexa (without a
# home, nuvexa in the temporary folder).
nx_data_dir() {
  if [ -n "${HOME:-}" ]; then
    nx_folder NX_DATA_DIR "$HOME/.local/share/nuvexa"
  else
    nx_folder NX_DATA_DIR "${TMPDIR:-/tmp}/nuvexa"
  fi
}

# Bash completion for deduktion, beweis and modell: their options, then task files (*.DED) for
# deduktion and modell, protocols (*.MAT) for beweis and pictures (*.svg) for modell --svg, in any
# letter case, and directories.

# The files of the current word with the suffix (a pattern such as [Dd][Ee][Dd]), and directories.
_kalvorik_files() {
  local IFS=$'\n'
  compopt -o filenames 2>/dev/null
  COMPREPLY+=($(compgen -f -X "!*.$1" -- "$cur") $(compgen -d -- "$cur"))
}

_kalvorik() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} options suffix
  COMPREPLY=()
  case ${COMP_WORDS[0]##*/} in
    deduktion)
      options='--help --version'
      suffix='[Dd][Ee][Dd]'
      ;;
    beweis)
      options='--help --version --liste --beweis --format'
      suffix='[Mm][Aa][Tt]'
      case $prev in
        -f|--format) COMPREPLY=($(compgen -W 'text latex' -- "$cur")); return ;;
        -b|--beweis) return ;;  # a number from the list of --liste
      esac
      ;;
    modell)
      options='--help --version --json --frage --existenz --svg'
      suffix='[Dd][Ee][Dd]'
      case $prev in
        -f|--frage) return ;;  # I,K,B
        --svg) _kalvorik_files '[Ss][Vv][Gg]'; return ;;  # the picture it writes
      esac
      ;;
    *) return ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  _kalvorik_files "$suffix"
}

complete -F _kalvorik deduktion beweis modell

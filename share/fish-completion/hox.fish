# fish completion for hox: option names, zone names after -timezones (for
# each name of its comma-separated list, from the hox being completed), file
# names after -config-file and -localtime, nothing after -date.

# The zone names that the hox on the command line supports, each with an
# empty description rather than the option's; with an empty configuration
# path, which exists nowhere, so that no configuration file, broken or not,
# can stop the list.
function __hox_zones
    # As the line names it, with ~ for the home directory.
    set -l hox (string replace -r '^~(?=/|$)' -- $HOME (commandline -opc)[1])
    command -q -- $hox; or return
    command $hox -config-file= -list-supported-timezones 2>/dev/null | string replace -r '$' \t
end

# The zone names that may end the list typed so far, each after the names
# before it: "Europe/Berlin,Asia/Tokyo" for "Europe/Berlin,Asia/To". They
# leave out the word's -timezones=, which fish puts back: fish 4 puts it back
# even before a completion that holds it, giving -timezones=-timezones=...
function __hox_zone_list
    set -l before (commandline -ct | string replace -r -- '^--?timezones=' '' | string match -r -- '^.*,')
    printf '%s\n' "$before"(__hox_zones)
end

# Whether the word being completed is a one-dash option name so far.
function __hox_one_dash
    string match -qr -- '^-(?!-)' (commandline -ct)
end

# Whether fish may offer OPTION, -NAME or --NAME, for the word being
# completed: not --NAME while one dash is typed, and, where some option begins
# with the word, only those that do. fish 3 keeps to the second rule by
# itself; fish 4 offers as readily a name that merely holds the word's
# characters in order, such as --include-local-timezone for --da.
function __hox_offer -a option
    string match -q -- '--*' $option; and __hox_one_dash; and return 1
    set -l begins "^$(commandline -ct | string escape --style=regex)"
    string match -qr -- $begins $option; or not string match -qr -- $begins $__hox_options
end

# __hox_option NAME ARGS...: the option in both spellings the option parser
# takes, -NAME and --NAME.
set -g __hox_options
function __hox_option -a name
    complete -c hox -o $name -n "__hox_offer -$name" $argv[2..-1]
    complete -c hox -l $name -n "__hox_offer --$name" $argv[2..-1]
    set -ga __hox_options -$name --$name
end

# No file names but those of -config-file and -localtime.
complete -c hox -f
__hox_option date -x -d 'The date to display (YYYY-MM-DD)'
__hox_option timezones -x -a '(__hox_zone_list)' -d 'A comma separated list of timezones'
__hox_option include-local-timezone -d 'Include the local timezone'
__hox_option localtime -r -F -d 'Filepath to localtime'
__hox_option config-file -r -F -d 'Config file path'
__hox_option list-supported-timezones -d 'List supported timezones'
__hox_option help -d 'Print the options and exit'
functions -e __hox_option

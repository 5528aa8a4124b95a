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

# Whether the word being completed is a one-dash option name so far.
function __hox_one_dash
    string match -qr -- '^-(?!-)' (commandline -ct)
end

# __hox_option NAME ARGS...: the option in both spellings the option parser
# takes, -NAME and --NAME, the second not offered while one dash is typed.
function __hox_option -a name
    complete -c hox -o $name $argv[2..-1]
    complete -c hox -l $name -n 'not __hox_one_dash' $argv[2..-1]
end

# No file names but those of -config-file and -localtime.
complete -c hox -f
__hox_option date -x -d 'The date to display (YYYY-MM-DD)'
__hox_option timezones -x -a '(__fish_complete_list , __hox_zones)' -d 'A comma separated list of timezones'
__hox_option include-local-timezone -d 'Include the local timezone'
__hox_option localtime -r -F -d 'Filepath to localtime'
__hox_option config-file -r -F -d 'Config file path'
__hox_option list-supported-timezones -d 'List supported timezones'
__hox_option help -d 'Print the options and exit'
functions -e __hox_option

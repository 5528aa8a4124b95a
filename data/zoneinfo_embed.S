// The pinned zone archive and its release's link table, placed in read-only
// data.
#ifdef _WIN32
    .section .rdata,"dr"
#else
    .section .rodata
#endif
    .balign 16
    .globl hox_zoneinfo_zip_begin
    .globl hox_zoneinfo_zip_end
hox_zoneinfo_zip_begin:
    .incbin "zoneinfo.zip"
hox_zoneinfo_zip_end:
    .globl hox_zoneinfo_links_begin
    .globl hox_zoneinfo_links_end
hox_zoneinfo_links_begin:
    .incbin "zoneinfo-links.txt"
hox_zoneinfo_links_end:
#ifndef _WIN32
    .section .note.GNU-stack,"",%progbits
#endif

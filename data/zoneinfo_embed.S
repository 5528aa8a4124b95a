// The pinned zone archive, placed in read-only data.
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
#ifndef _WIN32
    .section .note.GNU-stack,"",%progbits
#endif

// The pinned zone archive and its release's link table, placed in read-only
// data, for ELF, COFF and Mach-O alike. Each label is what the C compiler
// calls the name: Mach-O puts an underscore before it.
#if defined(__APPLE__)
#define C_NAME(name) _##name
#else
#define C_NAME(name) name
#endif

#if defined(__APPLE__)
    .section __TEXT,__const
#elif defined(_WIN32)
    .section .rdata,"dr"
#else
    .section .rodata
#endif
    .balign 16
    .globl C_NAME(hox_zoneinfo_zip_begin)
    .globl C_NAME(hox_zoneinfo_zip_end)
C_NAME(hox_zoneinfo_zip_begin):
    .incbin "zoneinfo.zip"
C_NAME(hox_zoneinfo_zip_end):
    .globl C_NAME(hox_zoneinfo_links_begin)
    .globl C_NAME(hox_zoneinfo_links_end)
C_NAME(hox_zoneinfo_links_begin):
    .incbin "zoneinfo-links.txt"
C_NAME(hox_zoneinfo_links_end):
#if defined(__ELF__)
    .section .note.GNU-stack,"",%progbits
#endif

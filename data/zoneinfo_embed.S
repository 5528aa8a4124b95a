// The pinned zone archive, placed in read-only data.
    .section .rodata
    .balign 16
    .globl hox_zoneinfo_zip_begin
    .globl hox_zoneinfo_zip_end
hox_zoneinfo_zip_begin:
    .incbin "zoneinfo.zip"
hox_zoneinfo_zip_end:
    .section .note.GNU-stack,"",%progbits

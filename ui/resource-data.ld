/* The contents of the catalogues and sounds, after the rest of the read-only data: apart from
   them, what every start reads (the resource trees, the code's constants) shares a few pages,
   where the contents in between spread it over many. Pulled out of .rodata before the default
   script places it, as an -T script's statements are matched first. It ends on a 64 KiB boundary,
   the span the kernel maps around a fault, so that the unwinding tables after it bring none of its
   pages in. */
SECTIONS
{
  mirelo_resource_data : { *(.rodata._ZL16qt_resource_data) . = ALIGN(65536); }
}
INSERT AFTER .rodata;

#pragma once


namespace file
{


   // The open flags of every file of the framework: one word shared by the standard-I/O
   // file, the Windows file handle and the openers by path scheme.
   enum enum_open : unsigned int
   {
      e_open_none = 0,
      e_open_read = 0x1,
      e_open_write = 0x2,
      e_open_read_write = 0x3,
      e_open_share_exclusive = 0x10,
      e_open_share_deny_write = 0x20,
      e_open_share_deny_read = 0x30,
      e_open_share_deny_none = 0x40,
      // The three bits that hold one sharing value.
      e_open_share_mask = 0x70,
      e_open_no_inherit = 0x80,
      e_open_create = 0x1000,
      e_open_no_truncate = 0x2000,
      e_open_binary = 0x8000,
      e_open_defer_create_directory = 0x10000,
      e_open_no_cache = 0x100000,
      e_open_no_share_violation_wait = 0x200000,
      e_open_no_locator_follow = 0x400000,
      // Follow ".uniform_resource_locator" files to the web address they hold: only callers
      // that ask for it, since a local file would otherwise make the program fetch any address.
      e_open_follow_locator = 0x800000,
      e_open_no_exception = 0x10000000,
      e_open_fail_if_empty = 0x20000000,
      e_open_no_exception_if_not_found = 0x40000000,
   };


   // The share values of the run-time library's share-aware open.
   enum enum_stdio_share : int
   {
      e_stdio_share_deny_write = 0x20,
      e_stdio_share_deny_none = 0x40,
   };


} // namespace file

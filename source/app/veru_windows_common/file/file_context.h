#pragma once


#include "veru/file/file_context.h"


namespace veru_windows_common
{


   // The per-application file context of the Windows layer: file status by path.
   class file_context :
      virtual public ::file_context
   {
   public:


      file_context();
      ~file_context() override;


      // Only the low attribute byte is the status's: higher attribute bits stay as they are. A
      // read-only file loses the bit before its times are written, one gaining it after; a
      // zero modification time leaves the times alone.
      void set_status(const ::file::path & path, const ::file::file_status & filestatus) override;
      // The current attributes with their low byte replaced by the status's (normal when
      // nothing is left).
      static unsigned int applied_attributes(unsigned int uCurrent, long long iStatusAttributes);
      // A missing path raises file::exception (not found), never an empty status.
      virtual void get_status(const ::file::path & path, ::file::file_status & filestatus);


   };


} // namespace veru_windows_common

#pragma once


#include "veru/exception/exception.h"


namespace file
{


   // A file operation failed; the message ends with path, status and operating-system error.
   class exception :
      public ::exception
   {
   public:


      exception(::e_status estatus, const ::error_code & errorcode, const ::scoped_string & strPath, const ::scoped_string & strMessage = {}, const ::scoped_string & strDetails = {});
      exception(const exception & exception);
      ~exception() override;


      ::pointer < ::subparticle > clone() override;
      [[noreturn]] void throw_copy() const override;


   };


   // "genericFileError" ... "endOfFile"; "genericFileError" outside the file statuses.
   const char * status_short_description(::e_status estatus);


} // namespace file

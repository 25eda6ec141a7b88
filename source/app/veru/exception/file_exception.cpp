#include "veru/exception/file_exception.h"

#include "veru/status/status_conversion.h"


namespace file
{


   namespace
   {


      const char * const s_pszaFileStatusName[] =
      {
         "genericFileError", "fileNotFound", "badPath", "tooManyOpenFiles", "accessDenied", "invalidFile",
         "eraseCurrentDir", "directoryFull", "badSeek", "hardIO", "sharingViolation", "lockViolation",
         "diskFull", "endOfFile",
      };


      ::string os_error_text(const ::error_code & errorcode)
      {

         ::string str;

         if (errorcode.m_iKind == e_error_code_errno)
         {

            str.format("errno = %lld\n", errorcode.m_iValue);

            str += ::errno_text((int) errorcode.m_iValue);

            return str;

         }

         str.format("(Unknown error code type :%d) (Error code :%lld)", errorcode.m_iKind, errorcode.m_iValue);

         return str;

      }


   } // namespace


   const char * status_short_description(::e_status estatus)
   {

      auto i = estatus.as_i64();

      if (i < ::error_file || i > ::error_end_of_file)
      {

         return s_pszaFileStatusName[0];

      }

      return s_pszaFileStatusName[i - ::error_file];

   }


   exception::exception(::e_status estatus, const ::error_code & errorcode, const ::scoped_string & strPath, const ::scoped_string & strMessage, const ::scoped_string & strDetails) :
      ::exception(::e_status(0LL), strMessage, strDetails)
   {

      m_estatus = estatus;

      m_errorcodea.add(errorcode);

      ::string strPathText(strPath);

      m_strMessage.append_format("path = \"%s\"\nstatus = \"%s\"\nstatus_code = (%lld)\nos_error = \"%s\"",
         strPathText.c_str(), status_short_description(estatus), estatus.as_i64(), os_error_text(errorcode).c_str());

   }


   exception::exception(const exception & exception) = default;


   exception::~exception() = default;


   ::pointer < ::subparticle > exception::clone()
   {

      auto pexception = new ::file::exception(*this);

      pexception->m_countReference = 1;

      return ::pointer < ::subparticle >::adopt(pexception);

   }


   void exception::throw_copy() const
   {

      throw *this;

   }


} // namespace file

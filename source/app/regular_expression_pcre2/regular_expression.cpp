#include "regular_expression_pcre2/regular_expression.h"
#include "regular_expression_pcre2/context.h"
#include "regular_expression_pcre2/result.h"
#include "veru/exception/exception.h"

#include <pcre2.h>


namespace regular_expression_pcre2
{


   namespace
   {


      constexpr long long MINIMUM_REPLACE_BUFFER = 256;


      PCRE2_SPTR code_units(const ::scoped_string & scopedstr)
      {

         return reinterpret_cast < PCRE2_SPTR >(scopedstr.m_begin);

      }


      ::string error_text(int iError)
      {

         PCRE2_UCHAR szMessage[256];

         if (pcre2_get_error_message(iError, szMessage, sizeof(szMessage)) < 0)
         {

            return "regular expression error";

         }

         return ::string(reinterpret_cast < const char * >(szMessage));

      }


   } // namespace


   regular_expression::regular_expression()
   {

      m_pImplementation = this;

   }


   regular_expression::~regular_expression()
   {

      pcre2_code_free(m_pcode);

   }


   long long regular_expression::compile(const ::scoped_string & scopedstrPattern)
   {

      ::regular_expression::regular_expression::compile(scopedstrPattern);

      auto pcontext = dynamic_cast < ::regular_expression_pcre2::context * >(m_pcontext.m_p);

      m_pgeneralcontext = pcontext ? pcontext->m_pgeneralcontext : nullptr;

      int iError = 0;

      PCRE2_SIZE offsetError = 0;

      pcre2_code_free(m_pcode);

      m_pcode = pcre2_compile(code_units(m_strPattern), (PCRE2_SIZE) m_strPattern.length(), 0, &iError, &offsetError, pcontext ? pcontext->m_pcompilecontext : nullptr);

      if (!m_pcode)
      {

         // A failed compile leaves no groups behind from the pattern before.
         m_iCaptureCount = 0;

         throw ::exception(error_failed);

      }

      unsigned int uCaptureCount = 0;

      int iInfo = pcre2_pattern_info(m_pcode, PCRE2_INFO_CAPTURECOUNT, &uCaptureCount);

      if (iInfo != 0)
      {

         return iInfo;

      }

      m_iCaptureCount = (int) uCaptureCount;

      return m_iCaptureCount;

   }


   ::pointer < ::regular_expression::result > regular_expression::match(const ::scoped_string & scopedstrSubject)
   {

      if (!m_pcode)
      {

         throw ::exception(error_wrong_state, "no compiled pattern");

      }

      auto presult = ::pointer < ::regular_expression_pcre2::result >::adopt(new ::regular_expression_pcre2::result());

      presult->m_pregularexpression = this;

      presult->m_strSubject = scopedstrSubject;

      presult->m_pmatchdata = pcre2_match_data_create((uint32_t) m_iCaptureCount + 1, m_pgeneralcontext);

      if (!presult->m_pmatchdata)
      {

         throw ::exception(error_failed);

      }

      const ::string & strSubject = presult->m_strSubject;

      int iMatch = pcre2_match(m_pcode, code_units(strSubject), (PCRE2_SIZE) strSubject.length(), 0, 0, presult->m_pmatchdata, nullptr);

      // Only "no match" is an answer; a limit reached or a bad subject is an error the caller must see.
      if (iMatch < 0 && iMatch != PCRE2_ERROR_NOMATCH)
      {

         throw ::exception(error_failed, error_text(iMatch));

      }

      if (iMatch < 0)
      {

         presult->m_iCount = -1;

         presult->clear_flag(e_flag_success);

         presult->set_flag(e_flag_failure);

         return {};

      }

      presult->m_iCount = pcre2_get_ovector_count(presult->m_pmatchdata);

      presult->set_flag(e_flag_success);

      presult->clear_flag(e_flag_timed_out | e_flag_failure);

      return presult;

   }


   bool regular_expression::replace(const ::scoped_string & scopedstrSubject, const ::scoped_string & scopedstrReplacement, ::string & strOutput)
   {

      // The library reads the code unchecked when it makes its own match data.
      if (!m_pcode)
      {

         strOutput.clear();

         return false;

      }

      long long iBuffer = 3 * scopedstrReplacement.length() + scopedstrSubject.length();

      if (iBuffer < MINIMUM_REPLACE_BUFFER)
      {

         iBuffer = MINIMUM_REPLACE_BUFFER;

      }

      while (true)
      {

         auto pBuffer = reinterpret_cast < PCRE2_UCHAR * >(strOutput.get_buffer(iBuffer));

         PCRE2_SIZE sizeOutput = (PCRE2_SIZE) iBuffer;

         int iResult = pcre2_substitute(m_pcode, code_units(scopedstrSubject), (PCRE2_SIZE) scopedstrSubject.length(), 0,
            PCRE2_SUBSTITUTE_GLOBAL, nullptr, nullptr, code_units(scopedstrReplacement), (PCRE2_SIZE) scopedstrReplacement.length(),
            pBuffer, &sizeOutput);

         if (iResult >= 0)
         {

            strOutput.set_length((long long) sizeOutput);

            return true;

         }

         if (iResult != PCRE2_ERROR_NOMEMORY)
         {

            strOutput.clear();

            return false;

         }

         iBuffer *= 2;

      }

   }


} // namespace regular_expression_pcre2

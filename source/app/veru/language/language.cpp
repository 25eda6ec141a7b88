#include "veru/language/language.h"
#include "veru/exception/exception.h"
#include "veru/payload_text/quiet_parsing.h"
#include "veru/payload_text/quoted_string.h"
#include "veru/scan/code_point_walk.h"
#include "veru/scan/unicode_class.h"
#include "veru/string_array/string_array.h"


namespace user
{


   namespace
   {


      enum enum_role
      {
         e_role_msgid,
         e_role_msgstr,
         e_role_other,
      };


      void skip_blanks(const char *& p, const char * pEnd)
      {

         while (p < pEnd && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
         {

            p++;

         }

      }


      bool is_language_identifier_character(unsigned int u, bool bFirst)
      {

         if (u > 0xFFFF)
         {

            return false;

         }

         if (::unicode_is_letter(u))
         {

            return true;

         }

         return !bFirst && (::unicode_is_digit(u) || u == '_' || u == '-');

      }


      // A letter, then letters, digits, '_' and '-'; empty when the line starts otherwise.
      ::string read_language_identifier(const char *& p, const char * pEnd)
      {

         skip_blanks(p, pEnd);

         const char * pStart = p;

         while (p < pEnd)
         {

            auto step = ::step_utf8_code_point(p, pEnd);

            if (!is_language_identifier_character(step.m_uCodePoint, p == pStart))
            {

               break;

            }

            p += step.m_iUnits;

         }

         return ::string(pStart, p - pStart);

      }


      ::string read_quoted(const char *& p, const char * pEnd)
      {

         skip_blanks(p, pEnd);

         if (p >= pEnd)
         {

            return {};

         }

         return ::consume_quoted_string(p, pEnd);

      }


      // The two characters backslash and 'n' become a line feed.
      void replace_escaped_line_feeds(::string & str)
      {

         ::string strResult;

         for (const char * p = str.m_begin; p < str.m_end; p++)
         {

            if (*p == '\\' && p + 1 < str.m_end && p[1] == 'n')
            {

               strResult += '\n';

               p++;

               continue;

            }

            strResult += *p;

         }

         str = strResult;

      }


      void add_header_field(::pair_map < ::string, ::string > & mapHeader, const ::string & strLine)
      {

         ::string_array straPiece;

         straPiece.explode(strLine, ":", true);

         if (straPiece.is_empty())
         {

            return;

         }

         mapHeader[straPiece.element_at(0)] = straPiece.join(":", 1);

      }


   } // namespace


   language::language()
   {

      m_mapString.init_hash_table(bucket_count);

      m_mapHeader.init_hash_table(bucket_count);

   }


   language::~language()
   {

   }


   bool language::load(bool bPartial)
   {

      if (m_bFullyLoaded)
      {

         return m_bLastLoad;

      }

      if (!bPartial)
      {

         m_bFullyLoaded = true;

      }
      else if (m_bPartlyLoaded)
      {

         return m_bLastLoad;

      }

      m_bPartlyLoaded = true;

      if (m_iId < 0 || m_strName.is_empty())
      {

         return false;

      }

      auto strText = get_po_text(bPartial);

      m_bLastLoad = !strText.is_empty() && parse_po(strText, bPartial);

      return m_bLastLoad;

   }


   ::string language::get_po_text(bool bPartial)
   {

      throw ::exception(error_not_implemented, "language has no .po text of its own");

   }


   bool language::parse_po(const ::scoped_string & scopedstrText, bool bPartial)
   {

      ::quiet_parsing_scope quietparsingscope;

      ::scoped_string scopedstr(scopedstrText);

      if (scopedstr.length() >= 3 && __builtin_memcmp(scopedstr.m_begin, "\xEF\xBB\xBF", 3) == 0)
      {

         scopedstr = ::scoped_string(scopedstr.m_begin + 3, scopedstr.length() - 3);

      }

      ::string_array straLine;

      straLine.add_lines(scopedstr, true, false);

      enum_role erole = e_role_msgstr;

      ::string strMsgid;

      long long iEntryCount = 0;

      bool bResult = false;

      ::collection::index iLine = 0;

      while (iLine < straLine.get_count())
      {

         const ::string & strLine = straLine.element_at(iLine);

         const char * p = strLine.m_begin;

         auto strToken = read_language_identifier(p, strLine.m_end);

         if (strToken == "msgid")
         {

            erole = e_role_msgid;

         }
         else if (strToken == "msgstr")
         {

            erole = e_role_msgstr;

         }
         else if (strToken.is_empty())
         {

            erole = e_role_other;

         }

         auto strValue = read_quoted(p, strLine.m_end);

         for (iLine++; iLine < straLine.get_count(); iLine++)
         {

            const ::string & strContinuation = straLine.element_at(iLine);

            const char * pContinuation = strContinuation.m_begin;

            if (!read_language_identifier(pContinuation, strContinuation.m_end).is_empty())
            {

               break;

            }

            auto strQuoted = read_quoted(pContinuation, strContinuation.m_end);

            if (iEntryCount > 0)
            {

               strValue += strQuoted;

            }
            else if (!strQuoted.is_empty())
            {

               add_header_field(m_mapHeader, strQuoted);

            }

         }

         replace_escaped_line_feeds(strValue);

         if (erole == e_role_msgid)
         {

            strMsgid = strValue;

         }
         else if (erole == e_role_msgstr)
         {

            if (iEntryCount == 0 && strMsgid.is_empty())
            {

               iEntryCount = 1;

               continue;

            }

            m_mapString[strMsgid] = strValue;

            bResult = true;

            if (bPartial && strMsgid == "IDS_LANGUAGE")
            {

               return true;

            }

            iEntryCount++;

         }

      }

      return bResult;

   }


   ::string language::stored_text(const ::string & strMsgid) const
   {

      auto pnode = m_mapString.find_node(strMsgid);

      return pnode ? pnode->m_value : ::string();

   }


   ::string language::translate(const ::scoped_string & scopedstrMsgid)
   {

      ::string strMsgid(scopedstrMsgid);

      // A plain find: readers never insert, so unknown msgids neither grow the table nor race.
      auto strText = stored_text(strMsgid);

      return strText.is_empty() ? strMsgid : strText;

   }


} // namespace user

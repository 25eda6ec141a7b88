#include "veru/http/form.h"

#include "veru/exception/exception.h"
#include "veru/file/file.h"
#include "veru/file/file_context.h"
#include "veru/file/memory_file.h"
#include "veru/http/http_text.h"
#include "veru/payload/payload.h"
#include "veru/property/property.h"
#include "veru/string/string.h"

#include <string_view>
#include <vector>


namespace
{


   // Uploads above this are not read at all.
   constexpr long long FORM_BODY_LIMIT = 0x40000000LL;


   ::string form_string(std::string_view view)
   {

      return ::string(view.data(), (long long) view.size());

   }


   // Tokens separated by blanks and the given separators; a double-quoted stretch
   // stays inside its token when bQuotes is set.
   std::vector < std::string_view > form_tokens(std::string_view view, std::string_view viewSeparators, bool bQuotes)
   {

      std::vector < std::string_view > tokena;

      std::size_t i = 0;

      auto is_separator = [&](char ch) { return ::http::is_http_blank(ch) || viewSeparators.find(ch) != std::string_view::npos; };

      while (i < view.size())
      {

         while (i < view.size() && is_separator(view[i]))
         {

            i++;

         }

         if (i >= view.size())
         {

            break;

         }

         auto iStart = i;

         bool bInQuotes = false;

         while (i < view.size() && (bInQuotes || !is_separator(view[i])))
         {

            if (bQuotes && view[i] == '"')
            {

               bInQuotes = !bInQuotes;

            }

            i++;

         }

         tokena.push_back(view.substr(iStart, i - iStart));

      }

      return tokena;

   }


   std::string_view form_unquoted(std::string_view view)
   {

      if (view.size() >= 2 && view.front() == '"' && view.back() == '"')
      {

         return view.substr(1, view.size() - 2);

      }

      return view;

   }


   struct form_part_head
   {

      ::string m_strName;
      ::string m_strFileName;
      ::string m_strContentType;
      bool m_bHasFileName = false;

   };


   void form_read_disposition(form_part_head & head, const std::vector < std::string_view > & tokena)
   {

      if (tokena.size() < 2 || tokena[1] != "form-data")
      {

         return;

      }

      for (std::size_t i = 2; i < tokena.size(); i++)
      {

         auto iEqual = tokena[i].find('=');

         if (iEqual == std::string_view::npos)
         {

            continue;

         }

         auto viewKey = tokena[i].substr(0, iEqual);

         auto viewValue = form_unquoted(::http::http_trimmed(tokena[i].substr(iEqual + 1)));

         if (viewKey == "name")
         {

            head.m_strName = form_string(viewValue);

         }
         else if (viewKey == "filename")
         {

            // The client's folders are of no use here, and they never reach a path.
            auto iSlash = viewValue.find_last_of("/\\");

            if (iSlash != std::string_view::npos)
            {

               viewValue.remove_prefix(iSlash + 1);

            }

            head.m_strFileName = form_string(viewValue);

            head.m_bHasFileName = !viewValue.empty();

         }

      }

   }


   void form_read_head_line(form_part_head & head, std::string_view viewLine)
   {

      auto tokena = form_tokens(viewLine, ";", false);

      if (tokena.empty())
      {

         return;

      }

      if (::http::http_equals_ci(tokena[0], "Content-type:"))
      {

         if (tokena.size() >= 2)
         {

            head.m_strContentType = form_string(tokena[1]);

         }

         return;

      }

      if (::http::http_equals_ci(tokena[0], "Content-Disposition:"))
      {

         form_read_disposition(head, form_tokens(viewLine, ";", true));

      }

   }


   // A cursor over the body bytes.
   struct form_cursor
   {

      const char * m_p;
      const char * m_pEnd;


      bool at_end() const { return m_p >= m_pEnd; }


      // The next line without its line end (LF, with a CR before it dropped).
      bool read_line(std::string_view & viewLine)
      {

         if (at_end())
         {

            return false;

         }

         auto pStart = m_p;

         while (m_p < m_pEnd && *m_p != '\n')
         {

            m_p++;

         }

         auto pLineEnd = m_p;

         if (m_p < m_pEnd)
         {

            m_p++;

         }

         if (pLineEnd > pStart && pLineEnd[-1] == '\r')
         {

            pLineEnd--;

         }

         viewLine = std::string_view(pStart, (std::size_t) (pLineEnd - pStart));

         return true;

      }


   };


   enum enum_form_delimiter
   {

      e_form_delimiter_none,
      e_form_delimiter_next,
      e_form_delimiter_close,

   };


   // What follows "--" and the boundary at p: "--" closes, blanks to the line end
   // (or the body's end) separate parts, anything else is content.
   enum_form_delimiter form_delimiter_kind(const char * p, const char * pEnd, const char *& pAfter)
   {

      if (pEnd - p >= 2 && p[0] == '-' && p[1] == '-')
      {

         pAfter = p + 2;

         return e_form_delimiter_close;

      }

      while (p < pEnd && (*p == ' ' || *p == '\t'))
      {

         p++;

      }

      if (p == pEnd)
      {

         pAfter = p;

         return e_form_delimiter_next;

      }

      if (*p == '\n' || (*p == '\r' && pEnd - p >= 2 && p[1] == '\n'))
      {

         pAfter = p + (*p == '\n' ? 1 : 2);

         return e_form_delimiter_next;

      }

      return e_form_delimiter_none;

   }


   // The next CR LF "--" boundary that is a whole delimiter line, at or after p.
   const char * form_find_delimiter(const char * p, const char * pEnd, std::string_view viewDelimiter, enum_form_delimiter & edelimiter, const char *& pAfter)
   {

      std::string_view viewBody(p, (std::size_t) (pEnd - p));

      std::size_t iFrom = 0;

      while (true)
      {

         auto iFound = viewBody.find("\r\n", iFrom);

         if (iFound == std::string_view::npos)
         {

            return nullptr;

         }

         auto viewAfter = viewBody.substr(iFound + 2);

         if (viewAfter.substr(0, viewDelimiter.size()) == viewDelimiter)
         {

            edelimiter = form_delimiter_kind(viewAfter.data() + viewDelimiter.size(), pEnd, pAfter);

            if (edelimiter != e_form_delimiter_none)
            {

               return p + iFound;

            }

         }

         iFrom = iFound + 1;

      }

   }


   ::string form_field_text(std::string_view viewContent)
   {

      // Line breaks inside a field are dropped, as the server's pages expect.
      ::string str;

      form_cursor cursor{ viewContent.data(), viewContent.data() + viewContent.size() };

      std::string_view viewLine;

      while (cursor.read_line(viewLine))
      {

         str.append(viewLine.data(), (long long) viewLine.size());

      }

      return str;

   }


   bool form_store_upload(::file_context * pfilecontext, ::property_set & setPost, const form_part_head & head, std::string_view viewContent)
   {

      if (!pfilecontext)
      {

         return false;

      }

      ::pointer < ::file::file > pfile;

      try
      {

         pfile = pfilecontext->create_upload_file(head.m_strFileName);

      }
      catch (const ::exception &)
      {

         return false;

      }

      if (!pfile)
      {

         return false;

      }

      pfile->write(viewContent.data(), (memsize) viewContent.size());

      auto path = pfile->get_file_path();

      pfile->close();

      ::property_set setFile;

      setFile.set_property("name", head.m_strFileName);

      setFile.set_property("tmp_name", ::payload(path));

      setFile.set_property("content-type", head.m_strContentType);

      setPost.get_or_add_property(head.m_strName).assign_property_set(setFile);

      return true;

   }


} // namespace


namespace http
{


   form::form() = default;


   form::~form() = default;


   void form::clear()
   {

      m_iState = 0;

      m_strBoundary.clear();

      m_setGet.clear();

      m_setPost.clear();

      m_setRequest.clear();

   }


   ::string multipart_boundary(const ::scoped_string & scopedstrContentType)
   {

      std::string_view viewType(scopedstrContentType.m_begin, (std::size_t) scopedstrContentType.length());

      auto tokena = form_tokens(viewType, ";=", true);

      for (std::size_t i = 0; i + 1 < tokena.size(); i++)
      {

         if (::http::http_equals_ci(tokena[i], "boundary"))
         {

            return form_string(form_unquoted(tokena[i + 1]));

         }

      }

      return {};

   }


   void form::parse_body(::file_context * pfilecontext, ::memory_file * pfileBody, const ::scoped_string & scopedstrContentType, long long iContentLength)
   {

      // The body held counts, whatever length its head declared (none, for a chunked one).
      if (iContentLength > FORM_BODY_LIMIT || !pfileBody || pfileBody->get_size() > FORM_BODY_LIMIT)
      {

         return;

      }

      auto pBegin = (const char *) pfileBody->data_begin();

      auto pEnd = pBegin + pfileBody->get_size();

      std::string_view viewType(scopedstrContentType.m_begin, (std::size_t) scopedstrContentType.length());

      // Media types compare without case.
      if (!::http::http_equals_ci(viewType.substr(0, 19), "multipart/form-data"))
      {

         // A bad escape ends the parse quietly; the pairs read before it stay.
         try
         {

            m_setPost.parse_network_arguments(::string(pBegin, (long long) (pEnd - pBegin)));

         }
         catch (const ::exception &)
         {

         }

         return;

      }

      auto strBoundary = multipart_boundary(scopedstrContentType);

      if (strBoundary.length() <= 0)
      {

         return;

      }

      m_strBoundary = "--" + strBoundary;

      parse_multipart(pfilecontext, pBegin, pEnd);

   }


   void form::parse_multipart(::file_context * pfilecontext, const char * pBegin, const char * pEnd)
   {

      std::string_view viewDelimiter(m_strBoundary.c_str(), (std::size_t) m_strBoundary.length());

      form_cursor cursor{ pBegin, pEnd };

      std::string_view viewLine;

      // Only an exact delimiter line opens the body.
      if (!cursor.read_line(viewLine) || ::http::http_trimmed(viewLine) != viewDelimiter)
      {

         return;

      }

      while (true)
      {

         form_part_head head;

         while (true)
         {

            if (!cursor.read_line(viewLine))
            {

               return;

            }

            auto viewTrimmed = ::http::http_trimmed(viewLine);

            if (viewTrimmed.empty())
            {

               break;

            }

            form_read_head_line(head, viewTrimmed);

         }

         // The CR LF that ends the empty line may be the one before the delimiter.
         auto pContent = cursor.m_p;

         auto pSearch = pContent - 2 >= pBegin && pContent[-2] == '\r' ? pContent - 2 : pContent;

         enum_form_delimiter edelimiter = e_form_delimiter_none;

         const char * pAfter = pEnd;

         auto pDelimiter = form_find_delimiter(pSearch, pEnd, viewDelimiter, edelimiter, pAfter);

         auto pContentEnd = pDelimiter ? (pDelimiter < pContent ? pContent : pDelimiter) : pEnd;

         std::string_view viewContent(pContent, (std::size_t) (pContentEnd - pContent));

         if (!head.m_bHasFileName)
         {

            m_setPost.set_property(head.m_strName, form_field_text(viewContent));

         }
         else if (!form_store_upload(pfilecontext, m_setPost, head, viewContent))
         {

            return;

         }

         if (!pDelimiter || edelimiter == e_form_delimiter_close)
         {

            return;

         }

         cursor.m_p = pAfter;

      }

   }


} // namespace http

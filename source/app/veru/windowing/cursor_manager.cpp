#include "veru/windowing/cursor_manager.h"

#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/windowing/cursor.h"
#include "veru/windowing/windowing_service.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>


namespace windowing
{


   namespace
   {


      struct cursor_name_entry
      {
         ::enum_cursor m_ecursor;
         const char * m_pszName;
      };


      // The kinds of a cursor set in loading order, with the stem of their picture files.
      constexpr cursor_name_entry CURSOR_NAMES[] =
      {
         { ::e_cursor_arrow, "arrow" },
         { ::e_cursor_hand, "hand" },
         { ::e_cursor_text_select, "text_select" },
         { ::e_cursor_size_top_left, "size_top_left" },
         { ::e_cursor_size_top, "size_top" },
         { ::e_cursor_size_top_right, "size_top_right" },
         { ::e_cursor_size_right, "size_right" },
         { ::e_cursor_size_bottom_right, "size_bottom_right" },
         { ::e_cursor_size_bottom, "size_bottom" },
         { ::e_cursor_size_bottom_left, "size_bottom_left" },
         { ::e_cursor_size_left, "size_left" },
         { ::e_cursor_size_vertical, "size_vertical" },
         { ::e_cursor_size_horizontal, "size_horizontal" },
         { ::e_cursor_transfer, "transfer" },
      };


      bool is_blank(char ch)
      {

         return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';

      }


      std::string trimmed(const std::string & str)
      {

         auto iBegin = str.find_first_not_of(" \t\r\n");

         if (iBegin == std::string::npos)
         {

            return {};

         }

         auto iEnd = str.find_last_not_of(" \t\r\n");

         return str.substr(iBegin, iEnd - iBegin + 1);

      }


      // Every piece between separators, the empty ones too.
      std::vector < std::string > pieces(const std::string & str, char chSeparator)
      {

         std::vector < std::string > straPiece(1);

         for (auto ch : str)
         {

            if (ch == chSeparator)
            {

               straPiece.emplace_back();

            }
            else
            {

               straPiece.back() += ch;

            }

         }

         return straPiece;

      }


      // Lines end with LF, CR LF or CR.
      std::vector < std::string > text_lines(const std::string & str)
      {

         std::vector < std::string > straLine(1);

         for (size_t i = 0; i < str.size(); i++)
         {

            if (str[i] == '\r' || str[i] == '\n')
            {

               if (str[i] == '\r' && i + 1 < str.size() && str[i + 1] == '\n')
               {

                  i++;

               }

               straLine.emplace_back();

               continue;

            }

            straLine.back() += str[i];

         }

         return straLine;

      }


      int decimal_or_zero(const std::string & str)
      {

         auto strNumber = trimmed(str);

         if (strNumber.empty())
         {

            return 0;

         }

         char * pszEnd = nullptr;

         errno = 0;

         const long long ll = std::strtoll(strNumber.c_str(), &pszEnd, 10);

         // A number past the 32-bit range does not parse as a hot spot either.
         if (errno == ERANGE || ll < INT_MIN || ll > INT_MAX || !pszEnd || *pszEnd != '\0')
         {

            return 0;

         }

         return (int) ll;

      }


      ::enum_cursor size_cursor_kind(const std::string & strRest)
      {

         struct entry { const char * m_pszName; ::enum_cursor m_ecursor; };

         constexpr entry SIZE_NAMES[] =
         {
            { "top", ::e_cursor_size_top },
            { "top_left", ::e_cursor_size_top_left },
            { "top_right", ::e_cursor_size_top_right },
            { "bottom", ::e_cursor_size_bottom },
            { "bottom_left", ::e_cursor_size_bottom_left },
            { "bottom_right", ::e_cursor_size_bottom_right },
            { "left", ::e_cursor_size_left },
            { "right", ::e_cursor_size_right },
            { "vertical", ::e_cursor_size_vertical },
            { "horizontal", ::e_cursor_size_horizontal },
         };

         for (auto & sizename : SIZE_NAMES)
         {

            if (strRest == sizename.m_pszName)
            {

               return sizename.m_ecursor;

            }

         }

         return ::e_cursor_unmodified;

      }


   } // namespace


   cursor_manager::cursor_manager() = default;


   cursor_manager::~cursor_manager() = default;


   ::enum_cursor cursor_manager::cursor_kind_from_name(const ::string & strName)
   {

      auto strKind = trimmed(std::string(strName.c_str(), (size_t) strName.length()));

      for (auto & ch : strKind)
      {

         if (ch >= 'A' && ch <= 'Z')
         {

            ch = (char) (ch - 'A' + 'a');

         }

      }

      if (strKind == "arrow")
      {

         return ::e_cursor_arrow;

      }

      if (strKind == "hand")
      {

         return ::e_cursor_hand;

      }

      if (strKind == "text_select")
      {

         return ::e_cursor_text_select;

      }

      constexpr const char * SIZE_PREFIX = "size_";

      if (strKind.rfind(SIZE_PREFIX, 0) == 0)
      {

         return size_cursor_kind(strKind.substr(5));

      }

      if (strKind == "transfer")
      {

         return ::e_cursor_transfer;

      }

      return ::e_cursor_unmodified;

   }


   ::string cursor_manager::cursor_name(::enum_cursor ecursor)
   {

      for (auto & cursorname : CURSOR_NAMES)
      {

         if (cursorname.m_ecursor == ecursor)
         {

            return cursorname.m_pszName;

         }

      }

      return {};

   }


   ::pointer < ::windowing::cursor > cursor_manager::get_cursor(::enum_cursor ecursor)
   {

      std::lock_guard lock(m_mutexCursor);

      auto & pcursor = m_mapCursor[ecursor];

      if (!pcursor)
      {

         ::pointer < ::windowing::cursor > pcursorNew;

         ::factory::__øconstruct(this, ::factory::process_factory(), pcursorNew);

         pcursorNew->m_pcursormanager = this;

         pcursorNew->set_cursor_kind(ecursor);

         pcursor = pcursorNew;

      }

      return pcursor;

   }


   bool cursor_manager::loads_cursor_pictures()
   {

      return true;

   }


   ::pointer < ::windowing::cursor > cursor_manager::set_cursor_file(::enum_cursor ecursor, const ::file::path & path)
   {

      auto pcursor = get_cursor(ecursor);

      if (loads_cursor_pictures())
      {

         pcursor->set_file(path);

      }

      return pcursor;

   }


   ::pointer < ::file_context > cursor_manager::file_access(::particle * pparticle)
   {

      if (::is_set(pparticle) && ::is_set(pparticle->m_pcontext))
      {

         return pparticle->m_pcontext->get_file_context();

      }

      return ::pointer < ::file_context >::adopt(new ::file_context());

   }


   void cursor_manager::load_cursor_set(::particle * pparticleRequester, const ::file::path & pathFolder)
   {

      auto pfilecontext = file_access(pparticleRequester);

      auto pathArrow = pathFolder / "arrow.png";

      if (!pfilecontext->is_file(pathArrow))
      {

         return;

      }

      load_cursor_folder(pathArrow.folder());

   }


   void cursor_manager::load_cursor_folder(const ::file::path & pathFolder)
   {

      for (auto & cursorname : CURSOR_NAMES)
      {

         ::string strFile;

         strFile.format("%s.png", cursorname.m_pszName);

         auto path = pathFolder / strFile;

         set_cursor_file(cursorname.m_ecursor, path);

         trace_information_format("set_cursor_file : %s", path.c_str());

      }

      ::string strHotspots;

      // A set without hot spots leaves them all at 0.
      try
      {

         strHotspots = file_access(this)->as_string(pathFolder / "hotspot.txt");

      }
      catch (const ::exception &)
      {

      }

      parse_hotspots(strHotspots);

   }


   void cursor_manager::parse_hotspots(const ::string & strText)
   {

      for (auto & strLine : text_lines(std::string(strText.c_str(), (size_t) strText.length())))
      {

         auto straName = pieces(strLine, ':');

         if (straName.size() != 2)
         {

            continue;

         }

         auto straNumber = pieces(straName[1], ',');

         if (straNumber.size() != 2)
         {

            continue;

         }

         auto strName = straName[0];

         while (!strName.empty() && is_blank(strName.back()))
         {

            strName.pop_back();

         }

         auto ecursor = cursor_kind_from_name(trimmed(strName).c_str());

         std::lock_guard lock(m_mutexCursor);

         auto & pcursor = m_mapCursor[ecursor];

         if (pcursor)
         {

            pcursor->m_pointHotspot = { decimal_or_zero(straNumber[0]), decimal_or_zero(straNumber[1]) };

         }

      }

   }


   long long cursor_manager::finalize()
   {

      ::pair_map < ::enum_cursor, ::pointer < ::windowing::cursor > > mapCursor;

      {

         std::lock_guard lock(m_mutexCursor);

         for (auto & node : m_mapCursor)
         {

            mapCursor[node.m_key] = node.m_value;

         }

         m_mapCursor.clear();

      }

      for (auto & node : mapCursor)
      {

         if (node.m_value)
         {

            node.m_value->finalize();

         }

      }

      m_pwindowing.release();

      return ::object::finalize();

   }


} // namespace windowing

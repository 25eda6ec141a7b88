#pragma once


#include "veru/collection/pair_map.h"
#include "veru/object/object.h"
#include "veru/string/string.h"
#include "veru/user/interaction/enum_cursor.h"

#include <mutex>


class file_context;
namespace file { class path; }


namespace windowing
{


   class cursor;
   class windowing;


   // One cursor object per kind, made on demand, and the cursor sets that replace the system
   // cursors: a folder with "arrow.png", one "%s.png" picture per kind and "hotspot.txt".
   class cursor_manager :
      virtual public ::object
   {
   public:


      ::pointer < ::windowing::windowing > m_pwindowing;
      ::pair_map < ::enum_cursor, ::pointer < ::windowing::cursor > > m_mapCursor;
      std::mutex m_mutexCursor;


      cursor_manager();
      ~cursor_manager() override;


      // Lower-cased and trimmed; 3 for a name it does not know.
      static ::enum_cursor cursor_kind_from_name(const ::string & strName);
      // The name of a kind in a cursor set's files; empty for a kind without one.
      static ::string cursor_name(::enum_cursor ecursor);

      // Never null: made through the factory on the first request for the kind.
      ::pointer < ::windowing::cursor > get_cursor(::enum_cursor ecursor);
      ::pointer < ::windowing::cursor > set_cursor_file(::enum_cursor ecursor, const ::file::path & path);
      // A folder without "arrow.png" is no cursor set: nothing changes.
      void load_cursor_set(::particle * pparticleRequester, const ::file::path & pathFolder);
      void load_cursor_folder(const ::file::path & pathFolder);
      // Lines of "name : x , y"; other lines are skipped, numbers that do not parse count as 0.
      void parse_hotspots(const ::string & strText);

      // Whether cursors take their pictures from files (the system's imaging switches).
      virtual bool loads_cursor_pictures();

      long long finalize() override;


   protected:


      // The file access of the particle's context, or one of this manager's own without a context.
      ::pointer < ::file_context > file_access(::particle * pparticle);


   };


} // namespace windowing

#pragma once


#include "veru/collection/pair_map.h"
#include "veru/department/department.h"
#include "veru/string/string.h"

#include <mutex>


class manager;
class memory;
class topic;


namespace write_text
{


   class font;
   class font_family;
   class fonts;
   class internal_font;


   // A font's key in the caches: its family name and its size in thousandths, rounded up.
   struct font_key
   {

      ::string m_strName;
      int m_iSize = 0;

   };


   // The standard weight class, then the weight itself limited to -1 to 32767.
   struct font_weight_pair
   {

      short m_iClass = 0;
      short m_iWeight = 0;

   };


   // The text service department: it makes fonts, keeps the bytes of font files and the
   // private fonts made from them, and owns the fonts department.
   class write_text :
      virtual public ::veru::department
   {
   public:


      ::pointer < ::write_text::fonts > m_pfonts;
      ::pair_map < ::string, ::pointer < ::memory > > m_mapFileMemory;
      ::pair_map < ::string, ::pair_map < int, ::string > > m_mapNameByKey;
      ::pair_map < ::string, ::pointer < ::write_text::internal_font > > m_mapInternalFont;
      // Every top-level window draws on a thread of its own: the maps are changed under it.
      std::recursive_mutex m_mutexWriteText;
      // The system's manager, on which the creation of the fonts department is announced;
      // without one the department answers the announcement itself, as the system would.
      ::manager * m_pmanagerSystem = nullptr;


      write_text();
      ~write_text() override;


      virtual void on_font_enumeration(::topic * ptopic);
      // Keeps the system's manager and answers its announcement of the fonts department.
      void set_system_manager(::manager * pmanager);
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;
      virtual ::pointer < ::write_text::font > & create_font(::pointer < ::write_text::font > & pfont, ::write_text::font_family * pfamily, double dSize, int iWeight);
      virtual ::pointer < ::write_text::font > & new_font(::pointer < ::write_text::font > & pfont);
      virtual ::pointer < ::memory > & get_file_memory(::pointer < ::memory > & pmemory, const ::scoped_string & scopedstrPath);
      virtual ::write_text::font_key & get_font_key(::write_text::font_key & key, const char * pszFamily, float fSize);
      virtual ::string & map_font_name(::string & strMapped, const ::scoped_string & scopedstrName);
      virtual ::write_text::internal_font * get_internal_font(const ::scoped_string & scopedstrPath);

      ::write_text::fonts * get_fonts();

      // Held by the rich text layout for its whole run.
      void lock_text();
      void unlock_text();

      // A copy of the text.
      virtual ::string text_hook(const ::string & str);

      // The whole file's bytes; empty when it cannot be read.
      virtual ::memory read_file_memory(const ::scoped_string & scopedstrPath);

      static ::write_text::font_weight_pair weight_pair(int iWeight);

      void department_operation_11() override;
      long long finalize() override;


   };


   // Holds the text department's lock for a scope; nothing without a department.
   class write_text_lock
   {
   public:


      ::write_text::write_text * m_pwritetext;


      explicit write_text_lock(::write_text::write_text * pwritetext) : m_pwritetext(pwritetext) { if (m_pwritetext) m_pwritetext->lock_text(); }
      ~write_text_lock() { if (m_pwritetext) m_pwritetext->unlock_text(); }

      write_text_lock(const write_text_lock &) = delete;
      write_text_lock & operator = (const write_text_lock &) = delete;


   };


} // namespace write_text

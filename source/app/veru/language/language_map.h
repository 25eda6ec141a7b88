#pragma once


#include "veru/collection/pair_map.h"
#include "veru/object/object.h"
#include "veru/string_array/string_array.h"


namespace user
{


   class language;


   // {numeric id, name}; a null name ends the table.
   struct language_table_entry
   {

      long long m_iId;
      const char * m_pszName;

   };


   // The application's languages by name, the current one, and translation by msgid.
   class language_map :
      virtual public ::object
   {
   public:


      const ::user::language_table_entry * m_planguagetable = nullptr;
      ::pair_map < ::string, ::pointer < ::user::language > > m_maplanguage;
      ::string_array m_straName;
      ::string m_strCurrent;
      ::pair_map < ::string, ::string > * m_pmapCurrent = nullptr;
      ::pointer < ::user::language > m_planguageCurrent;


      language_map();
      ~language_map() override;


      virtual void set_language_table(const ::user::language_table_entry * planguagetable);
      virtual ::string get_language_text(const ::scoped_string & scopedstrName, bool bPartial);
      virtual ::string get_language();

      // Without a language table the folders' "stringtable.po" files are read, the first folder having the last word.
      virtual bool set_language(const ::string_array & straFolder, const ::scoped_string & scopedstrName);
      virtual bool set_default_language(const ::string_array & straFolder);
      virtual ::collection::index get_language_names(::string_array & straName);
      virtual ::string_array get_translations(const ::scoped_string & scopedstrMsgid, bool bLoadAllFully);
      virtual ::collection::index collect_translations(::string_array & straOutput, const ::scoped_string & scopedstrMsgid, bool bLoadAllFully);
      virtual void parse_into_current(const ::scoped_string & scopedstrText);

      // The current language's non-empty msgstr, else the msgid.
      ::string translate(const ::scoped_string & scopedstrMsgid);


   protected:


      // The entry's language, made (initialized with this map) when it has none.
      ::user::language * defer_create_language(const ::string & strName);

      // A folder's "stringtable.po"; empty when there is none.
      virtual ::string string_table_text(const ::string & strFolder);


   };


} // namespace user

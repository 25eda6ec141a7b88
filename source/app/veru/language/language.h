#pragma once


#include "veru/collection/pair_map.h"
#include "veru/object/object.h"


namespace user
{


   // One language's string table (msgid -> msgstr) and the header fields of its .po text.
   class language :
      virtual public ::object
   {
   public:


      static constexpr unsigned int bucket_count = 257;


      ::string m_strName;
      int m_iId = -1;
      ::pair_map < ::string, ::string > m_mapString;
      ::pair_map < ::string, ::string > m_mapHeader;
      bool m_bFullyLoaded = false;
      bool m_bPartlyLoaded = false;
      bool m_bLastLoad = false;


      language();
      ~language() override;


      // Loads at most once partly and once fully.
      virtual bool load(bool bPartial);

      // The base has no source of texts: throws.
      virtual ::string get_po_text(bool bPartial);

      // True when at least one msgstr was stored; a partial parse stops after "IDS_LANGUAGE".
      virtual bool parse_po(const ::scoped_string & scopedstrText, bool bPartial);

      // The non-empty msgstr, else the msgid itself.
      virtual ::string translate(const ::scoped_string & scopedstrMsgid);

      // The msgstr as stored; empty when the msgid is absent.
      ::string stored_text(const ::string & strMsgid) const;


   };


} // namespace user

#pragma once


#include "veru/collection/pair_map.h"
#include "veru/object/object.h"
#include "veru/string/string.h"


namespace write_text { class font; struct font_key; class write_text; }


namespace nano2d
{


   // The fonts of one screen by face name and size key; made on first use, never evicted.
   class font_sink :
      virtual public ::object
   {
   public:


      ::pair_map < ::string, ::pair_map < float, ::pointer < ::write_text::font > > > m_mapFont;
      // The text department the keys and the built-in faces' files come from.
      ::pointer < ::write_text::write_text > m_pwritetext;


      font_sink();
      ~font_sink() override;


      ::pointer < ::write_text::font > get_font(const ::string & strFace, float fSize);

      ::write_text::write_text * write_text();

      // The font file of a built-in face ("sans", "sans-bold", "mono", "icons", any case);
      // null for a face of the system.
      static const char * built_in_face_path(const ::string & strFace);


   protected:


      void configure_face(::write_text::font * pfont, const ::string & strFace);
      // A font of the key's face and size; with a path, the face of that file instead.
      ::pointer < ::write_text::font > new_font(const ::write_text::font_key & key, const char * pszPath);


   };


} // namespace nano2d

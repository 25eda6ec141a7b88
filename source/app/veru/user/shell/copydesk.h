#pragma once


#include "veru/object/object.h"
#include "veru/string/string.h"


namespace file { class path_array; }
namespace image { class image; }
namespace write_text { class font; }


namespace user
{


   // The clipboard service of a window: file lists read out of text, the combined "is there"
   // queries and the text forms of file lists and images. A windowing back-end supplies the
   // native operations (the ones with a leading underscore).
   class copydesk :
      virtual public ::object
   {
   public:


      // The owner of the images the service makes; not held.
      ::particle * m_pwindow = nullptr;
      // Clipboard text is drawn into an image with it; none where no text service is.
      ::pointer < ::write_text::font > m_pfont;


      copydesk();
      ~copydesk() override;


      void initialize(::particle * pparticleOwner) override;

      // The text's lines that name a local file or folder, a "data:" address or an http,
      // https, ftp or ftps address; with no list, whether there is one.
      virtual bool text_to_file_list(::file::path_array * ppatha, const ::string & strText);
      virtual bool set_file_list(const ::file::path_array & patha);
      virtual bool get_file_list(::file::path_array & patha, int * piOperation = nullptr);
      virtual bool has_file_list();
      // An empty text leaves the clipboard alone unless forced.
      virtual bool set_plain_text(const ::string & str, bool bForce = false);
      // Unless text only: an image as its data URL first; then a file list as its paths on
      // lines; then the text.
      virtual bool get_plain_text(::string & str, bool bTextOnly = false);
      virtual bool has_plain_text();
      // The clipboard's image; else its text drawn in black on transparency, refused when
      // empty or larger than a sane picture.
      virtual bool get_image(::pointer < ::image::image > & pimage);
      virtual bool set_image(::image::image * pimage);
      virtual bool has_image();

      // The native operations; the base has none and throws interface_only.
      virtual bool _set_file_list(const ::file::path_array & patha);
      virtual bool _get_file_list(::file::path_array & patha, int * piOperation);
      virtual bool _has_file_list();
      virtual bool _set_plain_text(const ::string & str);
      virtual bool _get_plain_text(::string & str);
      virtual bool _has_plain_text();
      virtual bool _get_image(::image::image * pimage);
      virtual bool _set_image(::image::image * pimage);
      virtual bool _has_image();

      // A path on a local drive: a drive letter, or one leading slash. Network shares and
      // device paths are never probed.
      static bool is_local_drive_path(const ::string & strLine);


   protected:


      // The data URL of the image: GIF for an animated one, PNG otherwise; empty when the
      // encoder gave nothing.
      ::string image_data_url(::image::image * pimage);
      bool draw_text_image(::pointer < ::image::image > & pimage, const ::string & strText);


   };


} // namespace user

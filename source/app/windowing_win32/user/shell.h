#pragma once


#include "veru/user/shell/shell.h"

#include <functional>


struct HBITMAP__;
struct HICON__;
struct IExtractIconW;
struct IImageList;
struct IKnownFolderManager;
struct IShellFolder;
struct _ITEMIDLIST;


namespace windowing_win32
{


   // File and folder icons from the Windows shell, computed on the icon service's worker.
   class shell :
      public ::user::shell
   {
   public:


      // The worker's request with its own shell objects (single-threaded apartment).
      class thread_data :
         public ::user::shell::image_request
      {
      public:


         ::IKnownFolderManager * m_pknownfoldermanager = nullptr;
         ::IShellFolder * m_pshellfolderDesktop = nullptr;
         // SHIL_SMALL, SHIL_LARGE, SHIL_EXTRALARGE, SHIL_JUMBO.
         ::IImageList * m_pimagelista[4] = {};
         // Shortcuts followed by the current request.
         int m_iLinkDepth = 0;


         thread_data();
         ~thread_data() override;


      };


      shell();
      ~shell() override;


      void init_thread() override;
      image_request * create_request() override;
      bool fetch_image(image_request * prequest) override;
      // The shell's thumbnail first, unless switched off; then the portable picture loader.
      bool load_image_file_icon(image_request * prequest) override;
      int get_image_by_path(int iKind, const ::string & strPath) override;
      int get_image_by_path(int iKind, const ::wstring & wstrPath) override;


      virtual void set_image_ico(const ::string & strPath, thread_data * pdata);
      virtual void set_image_resource(const ::string & strPath, thread_data * pdata);


      bool get_image_by_item_id_list(thread_data * pdata);
      // "desktop://" and the other known-folder schemes: the folder definition's icon.
      bool get_known_folder_image(thread_data * pdata);
      // The extract-image and extract-icon handlers of a child of a folder, when the folder
      // gave no system index.
      void get_image_by_icon_handler(::IShellFolder * pshellfolderParent, const ::_ITEMIDLIST * pidlChild, const ::string & strIncoming, thread_data * pdata);
      // What the handlers' location gives: a shortcut's target, the theme's icon, the icon by
      // extension ("*"), the named icon or module file, or each size extracted by the handler.
      void use_icon_location(const ::string & strIncoming, bool bLocation, const wchar_t * pwszLocation, const ::string & strLocation, unsigned int uGilFlags, ::IExtractIconW * pextracticon, thread_data * pdata);
      // Each size extracted from a handler whose location names no file.
      void extract_icon_sizes(::IExtractIconW * pextracticon, const wchar_t * pwszLocation, thread_data * pdata);
      // The theme's icon for the working path's extension; false when the theme has none.
      bool get_image_by_theme(const ::string & strWorkingPath, thread_data * pdata);
      bool get_shell_thumbnail(thread_data * pdata);
      // From the last size to the first, each size's bitmap, else the larger size's image;
      // false before any size has one.
      bool store_thumbnails(thread_data * pdata, const std::function < ::HBITMAP__ * (int) > & functionBitmap);
      void get_image_by_file_extension(thread_data * pdata);
      void add_system_image(int iSystemImage, thread_data * pdata);
      void set_image_from_hicon(int iSize, ::HICON__ * hicon, thread_data * pdata);
      void set_image_from_ico_file(const ::string & strPath, thread_data * pdata);
      // A shortcut's icon; false when the path is no shortcut.
      bool get_image_by_link(const ::string & strLink, thread_data * pdata);
      void get_image_by_extension_of(const ::string & strPath, thread_data * pdata);


   };


   // The system image list for a pixel size: 0 small, 1 large, 2 extra large, 3 jumbo.
   int shell_image_list_for_size(int iSize);

   // A known folder's icon text: a module and an icon number, exactly two parts at ",".
   bool shell_known_folder_icon(const ::string & strIcon, ::string & strModule, int & iIcon);

   // An extract-icon handler's size argument: the large size in the low word, the small one
   // (16 and below) in the high word.
   unsigned int shell_extract_size_argument(int iSize);


} // namespace windowing_win32

#pragma once


#include "veru/user/shell.h"


struct HICON__;
struct IImageList;
struct IShellFolder;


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


      virtual void set_image_ico(const ::string & strPath, thread_data * pdata);
      virtual void set_image_resource(const ::string & strPath, thread_data * pdata);


      bool get_image_by_item_id_list(thread_data * pdata);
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


} // namespace windowing_win32

#pragma once


#include "veru/collection/pair_map.h"
#include "veru/file/path.h"
#include "veru/string_array/string_array.h"
#include "veru/task/task.h"

#include <atomic>


class manual_reset_happening;


namespace image { class image; class image_drawing; class image_list; class image_source_interface; }


namespace user
{


   class interaction;


   // The icons of files, folders and special locations: an index answered at once, valid in every
   // image list of every size; unseen paths are computed by the service's own worker thread.
   class shell :
      virtual public ::task
   {
   public:


      // The cache key; the strings compare byte by byte and take no part in the hash.
      class image_key
      {
      public:


         ::string m_strPath;
         ::string m_strIconTheme;
         int m_iKind = 0;
         int m_iVariant = 0;
         int m_iIcon = (int) 0x80000000;
         ::string m_strExtension;


         // The extension starts at the first dot after the last separator: "b.tar.gz" gives "tar.gz".
         void set_path(const ::string & strPath, bool bWithExtension);

         bool operator == (const image_key & key) const;


      };


      // The worker's scratch record for the key it computes.
      class image_request
      {
      public:


         int m_iImage = 0;
         ::file::path m_pathResolved;
         ::file::path m_pathFinal;
         image_key m_key;


         image_request() = default;
         virtual ~image_request() = default;


      };


      enum enum_desktop_icon : unsigned char
      {
         e_desktop_icon_none = 0,
         e_desktop_icon_entry = 1,
         e_desktop_icon_file_type = 2,
         e_desktop_icon_path = 4,
      };


      // Stored only in the map: the key is queued or being computed.
      static constexpr int IMAGE_PENDING = (int) 0x80000001;
      // What callers receive for a pending or newly queued key.
      static constexpr int IMAGE_NOT_YET = (int) 0x80000000;


      unsigned char m_edesktopicon = e_desktop_icon_none;
      ::pair_map < int, ::pointer < ::image::image_list > > m_mapimagelist;
      ::pair_map < int, ::pointer < ::image::image_list > > m_mapimagelistTinted;
      // Held: an element let go by everything else is still called when its icon is ready.
      ::pair_map < ::pointer < ::user::interaction >, ::string_array > m_mapwaiting;
      image_request * m_prequest = nullptr;
      bool m_bResetImageLists = false;
      ::array < int > m_iaSize;
      ::pair_map < image_key, int > m_mapimage;
      ::string m_strIconTheme;
      ::pointer < ::manual_reset_happening > m_happeningQueue;
      bool m_bWorkerStarted = false;
      ::array < image_key > m_keyaQueue;
      // Set by a reset of the lists on a caller's thread, taken by the worker.
      std::atomic < bool > m_bAddSchemeIcons = false;
      // Platform thumbnails off: pictures are loaded as they are.
      bool m_bNativeThumbnailOff = false;


      shell();
      ~shell() override;


      void initialize(::particle * pparticle) override;
      void init_thread() override;
      bool run() override;
      long long finalize() override;


      virtual image_request * create_request();
      virtual void initialize_worker();
      virtual ::file::path get_request_path(image_request * prequest);
      virtual ::file::path get_request_final_path(image_request * prequest);
      virtual bool is_image_file(image_request * prequest);
      virtual void reset_image_lists();
      virtual void pop_key(image_key & key);
      virtual void add_scheme_icons(image_request * prequest);
      virtual int get_generic_file_image(image_request * prequest);
      virtual int set_icon(const ::string & strPath, int iKind, int iVariant, const ::string & strIconPath, image_request * prequest);
      virtual int set_icon_direct(const ::string & strPath, int iKind, int iVariant, const ::string & strIconPath, image_request * prequest);
      virtual int get_image(const image_key & key);
      virtual int get_file_image(const ::string & strPath, int & iKind, int iVariant);
      virtual int queue_key(const image_key & key);
      virtual void add_waiting(const ::string & strPath, const ::pointer_array < ::user::interaction > & interactiona);
      virtual void on_image_ready(const ::file::path & path);
      virtual bool get_url_image(image_request * prequest);
      virtual bool fetch_image(image_request * prequest);
      // The "uifs:", "fs:" and "ftp:" icon files, loaded once per key.
      virtual bool fetch_remote_scheme_image(image_request * prequest);
      virtual bool load_image_file_icon(image_request * prequest);
      virtual bool get_desktop_entry_image(image_request * prequest);
      virtual bool get_file_type_image(image_request * prequest);
      virtual bool get_path_theme_image(image_request * prequest);
      // Each form converts its text and calls the other; a back-end answers at least one.
      virtual int get_image_by_path(int iKind, const ::string & strPath);
      virtual int get_image_by_path(int iKind, const ::wstring & wstrPath);
      virtual void set_image(int iImage, int iSize, const ::image::image_drawing & imagedrawing);
      virtual void load_icon_file(int iImage, const ::file::path & path);
      // An "icon://" name: each size from its own picture in the resource icon folder, else from
      // the first other size that loads, scaled.
      virtual void load_resource_icon(int iImage, const ::string & strName);
      // Holds one folder per size in pixels.
      virtual ::file::path resource_icon_folder();
      // A valid picture at the path, or null.
      virtual ::pointer < ::image::image > load_picture(const ::file::path & path);
      // The first "icon://" picture of the name that loads for the size, or null.
      ::pointer < ::image::image > load_resource_picture(const ::string & strName, int iSize);
      // A desktop icon reference: a local absolute path, or a theme name among the resource
      // icons; null for anything else.
      ::pointer < ::image::image > load_icon_reference(const ::string & strReference, int iSize);
      // A ".aura" file's text; empty when it cannot be read.
      ::string read_aura_file(const ::string & strPath);
      // The context file system's existence test; false without one.
      bool path_exists(const ::file::path & path);


      bool find_image(image_request * prequest);
      int reserve_image(const image_key & key);
      bool get_or_reserve_image(image_request * prequest);
      // Leaves the key absent, so that the next request queues it again.
      void forget_image(const image_key & key);


      ::pointer < ::image::image_list > image_list(int iSize);
      ::pointer < ::image::image_list > tinted_image_list(int iSize);
      ::array < int > sizes();


   protected:


      bool worker_keeps_running();
      // The worker's steps for one key after it left the queue.
      void compute_key(image_request * prequest);
      void store_result(image_request * prequest);


   };


} // namespace user


namespace user
{


   // The sizes of an "icon://" picture tried for a size: that size, then from 1024 down.
   ::array < int > resource_icon_sizes(int iSize);

   // The whole picture into the square from (0, 0) to (size, size).
   ::image::image_drawing shell_square_drawing(::image::image_source_interface * pimagesource, int iSize);


} // namespace user


namespace collection
{


   // (kind << 16) ^ icon: keys of one kind and icon number share a bucket whatever their paths.
   template < >
   class key_traits < ::user::shell::image_key >
   {
   public:

      static unsigned int hash(const ::user::shell::image_key & key) { return ((unsigned int) key.m_iKind << 16) ^ (unsigned int) key.m_iIcon; }

      static bool equals(const ::user::shell::image_key & key1, const ::user::shell::image_key & key2) { return key1 == key2; }

   };


} // namespace collection

#pragma once


#include "veru/graphics/graphics.h"

#include <mutex>


class mutex;
namespace file { class memory_map; class path; }


namespace graphics
{


   // Publishes the frame on the screen to other programs: a file of fixed size in the folder
   // "bitmap-source" of the machine's program data, guarded by the named mutex
   // "Local\bitmap-source:<name>". Width, height and stride as 64-bit little-endian
   // integers, then the pixels.
   class bitmap_source_buffer :
      virtual public ::graphics::graphics
   {
   public:


      static constexpr long long MAPPING_SIZE = 0x8000000;
      static constexpr long long HEADER_SIZE = 24;


      ::pointer < ::file::memory_map > m_pmemorymap;
      ::string m_strBitmapSource;
      ::pointer < ::mutex > m_pmutexBitmapSource;
      // The three above, in this process: the graphics thread publishes while another thread
      // may open or close the source. Taken before the named mutex.
      ::std::recursive_mutex m_mutexBitmapSourceState;


      bitmap_source_buffer();
      ~bitmap_source_buffer() override;


      // Letters, digits, "_", "-" and "."; not "." or "..": the name becomes a file name
      // and a mutex name.
      static bool is_valid_bitmap_source_name(const ::string & strName);


      void initialize_graphics_graphics(::windowing::window * pwindow) override;
      bool swap_buffers() override;
      // Nothing when the picture does not fit the mapping.
      bool update_bitmap_source(const ::graphics::pixel_block & block) override;
      // Throws for an invalid name or a file that cannot be opened; the source is then closed.
      void set_bitmap_source(const ::string & strName) override;
      void close_bitmap_source() override;
      ::string get_bitmap_source() override;

      virtual ::file::path bitmap_source_folder();
      // The named mutex of the session-local namespace (the node adds "Local\\").
      virtual ::pointer < ::mutex > create_bitmap_source_mutex(const ::string & strMutexName);
      // The platform makes the file only its user can open, and refuses one someone else made.
      virtual void prepare_bitmap_source_file(const ::file::path & path);


   protected:


      bool has_open_mapping();
      void release_bitmap_source();


   };


} // namespace graphics

#pragma once


#include "led_design/layer/context_image.h"
#include "veru/geometry/polygon_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"
#include "veru/object/particle.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array_fwd.h"

#include <functional>


class property_set;
class project;
class Global;
namespace image { class image; }
namespace nano2d { class context; }
namespace Halvern_VestrelPro { class LayerPreviewImage; }


// Layer type numbers of the project text.
enum enum_layer_type : int
{
   e_layer_type_screen = 1,
   e_layer_type_picture = 2,
   e_layer_type_labels = 100,
};


using polygon_f32 = ::polygon_type < float >;


// A position read from a file: far past any raster, and far from the 32-bit edge where a
// position plus a size overflows.
constexpr int MAXIMUM_POSITION = 1000000;


// Receives the message of what stopped a layer's draw.
using layer_error_callback = std::function < void(const ::string & strMessage) >;


// What every layer on the raster has: name, position, rotation, flags and owners, with the
// block text of the project format.
class app_layer :
   virtual public ::particle
{
public:


   bool m_bHidden = false;
   bool m_bChanged = false;
   bool m_bLogo = false;
   ::context_image m_imagehandle;
   // What the layer last drew, exactly its width by height when the draw finished.
   ::pointer < ::image::image > m_pimageOffscreen;
   // A turned layer as the frame last composed it, turned onto a clear picture of
   // m_rectanglePlaced on the raster: the PSD stores these very pixels.
   ::pointer < ::image::image > m_pimagePlaced;
   ::rectangle_type < int > m_rectanglePlaced;
   // The layer list's preview of the layer, while one shows it; not owning.
   ::Halvern_VestrelPro::LayerPreviewImage * m_ppreview = nullptr;
   int m_iOffsetX = 0;
   int m_iOffsetY = 0;
   float m_fRotation = 0.0f;
   // Back references, not owning: the project and the controller hold their layers.
   ::Global * m_pglobal = nullptr;
   ::project * m_pproject = nullptr;
   ::string m_strName = "Screen1";


   app_layer();
   ~app_layer() override;


   virtual void set_default_colors();
   virtual void set_defaults();
   virtual ::string get_custom_path();
   virtual void set_custom_path(const ::scoped_string & scopedstr);
   virtual ::string get_power_custom_path();
   virtual void set_power_custom_path(const ::scoped_string & scopedstr);
   virtual void after_load();
   virtual int get_width();
   virtual int get_height();
   virtual ::polygon_f32 get_outline();
   virtual ::polygon_f32 get_outline_at(float x, float y);
   virtual int get_pixel_width() = 0;
   virtual int get_pixel_height() = 0;
   virtual int get_type() = 0;
   // False when the key is none of the layer's: the reading tells such keys once.
   virtual bool read_key(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrValue) = 0;
   virtual ::property_set write_keys() = 0;
   // Paints the layer into its offscreen through the caller's context; the base paints nothing.
   virtual void draw(::nano2d::context * pcontext, const ::layer_error_callback & callbackError);
   // The offscreen of exactly that size, transparent and blending; null when the image
   // services give none.
   virtual ::pointer < ::image::image > prepare_offscreen(int iWidth, int iHeight);
   // The same offscreen with its pixels as they are, for a draw that writes every one of them.
   ::pointer < ::image::image > reuse_offscreen(int iWidth, int iHeight);
   // A new image of that size from the image services; null when they give none.
   virtual ::pointer < ::image::image > create_image(const ::size_type < int > & size);


   ::string get_display_name() const;
   ::property_set get_header_properties();
   ::string as_text();
   void load_text(const ::scoped_string & scopedstr);

   // The name as read, with what is not UTF-8 replaced.
   void read_name(const ::scoped_string & scopedstr);
   // Where a read tells what it left out or changed: the project's list; null without one.
   ::string_array * read_findings() const;
   // One finding for the keys no reader took, one for the lines that hold no key.
   void tell_unread_lines(const ::string_array & straUnknownKeys, const ::string_array & straKeylessLines);

   // Sets the changed mark and asks the controller for a redraw, unless the layer belongs to
   // a project not shown (one being read).
   void set_changed();
   // The controller's frame lock, which every change of what the frame build reads takes;
   // null without a controller.
   ::subparticle * frame_mutex() const;

   // Makes the context hold the image's current pixels under the record's handle; a picture
   // of another size gets a new handle.
   static void update_image_handle(::context_image & imagehandle, ::nano2d::context * pcontext, ::image::image * pimage);


};

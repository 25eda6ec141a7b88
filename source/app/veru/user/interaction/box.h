#pragma once


#include "veru/user/interaction/interaction.h"
#include "veru/user/frame/window_display_and_layout.h"


namespace user
{


   class window_data_accessor;


   // Docking displays are restored as normal ones.
   constexpr unsigned long long e_flag_docking_restores_normal = 1ull << 11;


   // An element that remembers how and where its window was shown: the record follows every
   // configure notice, tells normal, compact and broad sizes apart, and can be stored under a
   // key naming the main monitor's size and restored from it.
   class box :
      virtual public ::user::interaction
   {
   public:


      ::string m_strDisplay;
      ::user::window_display_and_layout m_windowdisplayandlayout;
      ::user::window_display_and_layout m_windowdisplayandlayoutStored;
      // The application's store; loads find nothing and saves throw without one.
      ::pointer < ::user::window_data_accessor > m_pwindowdataaccessor;
      // Both set: the record is saved (nothing in the framework sets the first).
      bool m_bSaveWindowDisplayAndLayout = false;
      bool m_bSaveTopLevelWindowDisplayAndLayout = false;


      box();
      ~box() override;


      virtual ::string calculate_display_key();
      virtual bool is_display_key_current();
      virtual ::string get_window_display_and_layout_key();
      // The data-key prefix (the id's text when none is set yet), ".", then the key.
      virtual ::string calculate_data_key(const ::string & strKey);
      virtual bool FancyLoadWindowRectangle(const ::string & strKey, bool bRestoreRectangle, bool bUnminimize);
      virtual bool load_window_display_and_layout(const ::string & strKey);
      virtual void save_window_display_and_layout(const ::string & strKey);

      virtual ::enum_display window_stored_display();
      virtual ::enum_display window_previous_display();
      virtual void set_window_previous_display(::enum_display edisplay);
      virtual ::enum_display window_display_previous_target();
      virtual ::rectangle_i32 window_normal_rectangle();
      virtual ::rectangle_i32 window_broad_rectangle();
      virtual ::rectangle_i32 window_compact_rectangle();
      virtual void set_window_normal_rectangle(const ::rectangle_i32 & rectangle);
      virtual ::string get_display_key();
      virtual bool should_save_window_display_and_layout();
      virtual void update_display_key();
      virtual bool restore_window_display_and_layout();
      virtual bool fancy_restore_window_display_and_layout(bool bRestoreRectangle, bool bUnminimize);
      virtual void defer_save_window_display_and_layout();
      // Clears the top-level save flag: a child is not saved.
      virtual bool on_before_set_parent(::user::interaction * puserinteractionParent);

      ::enum_display get_stored_display() override;
      ::enum_display get_previous_display() override;
      void _on_configure_notify_unlocked(const ::rectangle_i32 & rectangle) override;
      void display_normal(::enum_display edisplay, const ::user::activation & activation) override;
      void display_full_screen(long long iMonitor, const ::user::activation & activation) override;
      void on_simple_command(::message::message * pmessage) override;


   protected:


      // The stored record for the key, checked; false (and both records as they were) when
      // there is none, it is short or it names displays this system does not have.
      bool read_window_display_and_layout(const ::string & strKey, ::user::window_display_and_layout & windowdisplayandlayout);
      // Steps shared by both loads: the enabling flag, the read, both records and the z-order.
      bool begin_load(const ::string & strKey, ::user::window_display_and_layout & windowdisplayandlayout);
      bool apply_loaded_record(const ::user::window_display_and_layout & record);
      bool apply_fancy_record(const ::user::window_display_and_layout & record, bool bRestoreRectangle, bool bUnminimize);
      bool place_from_record(const ::rectangle_i32 & rectangle);
      // Normal for a docking display while docking displays restore as normal.
      ::enum_display restored_display(::enum_display edisplay);
      void request_display(::enum_display edisplay);
      void fancy_good_restore(const ::user::window_display_and_layout & windowdisplayandlayout);
      // The default placement on the current window rectangle, then a layout and the normal
      // display when the placement was found (or, with bOnFound false, when it was not).
      void default_placement(bool bOnFound);


   };


} // namespace user

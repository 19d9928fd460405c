/* The FreeType modules the page's text needs: TrueType fonts, the auto-hinter that the desktop's
   FreeType applies to the game's unhinted font, and the renderers, in FreeType's own order. The
   drivers for other kinds of font would only make the download bigger. */
FT_USE_MODULE(FT_Module_Class, autofit_module_class)
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, psnames_module_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
FT_USE_MODULE(FT_Renderer_Class, ft_raster1_renderer_class)

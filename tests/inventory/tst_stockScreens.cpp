// stock screens

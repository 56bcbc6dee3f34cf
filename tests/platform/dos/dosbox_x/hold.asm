; HOLD.COM: waits for a key, drawing nothing, so that a batch run's last
; screen stays as the program left it while the driver reads it back.
        cpu     8086
        org     100h
        xor     ah, ah
        int     16h
        mov     ax, 4C00h
        int     21h
